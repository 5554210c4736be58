#pragma once
// The player's health on the mission screen: a bar that empties from the right, the number
// beside it, green while healthy, amber when half gone, red near the end, flashing white for a
// moment when a guard's projectile reaches the player. It shows only while the level keeps a
// player health (a level script with gunmen) and hides `Panel` otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class Image;
class Text;

class PlayerHealthBar : public Behaviour {
    VELTRANE_COMPONENT(PlayerHealthBar, Behaviour)
public:
    Ref<SceneObject> Panel; // the bar with its frame and label
    Ref<Image> Fill;
    Ref<Text> Value;

    static constexpr float full_health = 100;
    static constexpr float hit_flash = 0.12f; // seconds

    static void describe(TypeBuilder<PlayerHealthBar>& t);

    void update() override;

    // The bar's colour at a health fraction (0 to 1).
    static Color colour_at(float fraction);
};

} // namespace veltrane
