/*
 * Polls the current ReturnFire for a player health on each update and mirrors it in the panel, the
 * fill and the number. An absent source and a source without a health are treated alike: the panel
 * is hidden and the rest is skipped.
 */
#include "game/ui/PlayerHealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerCube.h"
#include "game/characters/ReturnFire.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrane {

void PlayerHealthBar::describe(TypeBuilder<PlayerHealthBar>& t) {
    t.field("Panel", &PlayerHealthBar::Panel)
        .field("Fill", &PlayerHealthBar::Fill)
        .field("Value", &PlayerHealthBar::Value);
}

Color PlayerHealthBar::colour_at(float fraction) {
    // The limits belong to the lower band: exactly 0.5 is amber and exactly 0.25 is red.
    if (fraction > 0.5f) return Color{0.25f, 0.8f, 0.3f, 1};
    if (fraction > 0.25f) return Color{0.95f, 0.7f, 0.15f, 1};
    return Color{0.9f, 0.15f, 0.1f, 1};
}

void PlayerHealthBar::update() {
    const ReturnFire* source = ReturnFire::current.get();
    const std::optional<float> health = source ? source->player_health() : std::nullopt;
    if (Panel && Panel->active_self() != health.has_value()) Panel->set_active(health.has_value());
    if (!health) return;
    // A health of 150 still gives a full bar, and a negative one an empty bar.
    const float fraction = std::clamp(*health / full_health, 0.0f, 1.0f);
    if (Image* fill = Fill.get()) {
        fill->fill_amount = fraction;
        const PlayerCube* body = PlayerCube::instance.get();
        fill->color = body && body->hit_within(hit_flash) ? Color{1, 1, 1, 1} : colour_at(fraction);
    }
    // Rounded up, so 0.3 health left reads 1, and 0 appears only when health is 0 or less.
    if (Text* value = Value.get())
        value->text = std::to_string(static_cast<int>(std::ceil(std::max(*health, 0.0f))));
}

VELTRANE_REGISTER(PlayerHealthBar)

} // namespace veltrane
