#pragma once
// The rifle as it is placed in the gameplay scenes: a Gun that drives the rifle model's
// animation controller through triggers ("Shoot", "Bolt", "Reload") and waits for its "Bolt"
// and "Reload" states to work the bolt and load the magazine. It publishes itself as
// Gun::instance.
#include "game/weapon/Gun.h"

#include <string>
#include <string_view>

namespace veltrane {

class Animator;

class GunAnimated : public Gun {
    VELTRANE_COMPONENT(GunAnimated, Gun)
public:
    Ref<Animator> animator; // the model's controller; the one on this object when not set

    static void describe(TypeBuilder<GunAnimated>& t);

    // The per-mission resets of the score keys and the rifle's counters.
    void start() override;

    // Bolt and reload cycle, then the zoom of the base rifle.
    void UpdateGun() override;
    void ShootAnimation() override { set_trigger("Shoot"); }

    // One frame of the bolt and reload cycle, given the controller's current state on its
    // first layer.
    void advance_cycle(std::string_view state_name, float normalized_time);

    // The magazine icons after a reload with an infinite reserve; the loadout refreshes them.
    void refresh_magazine_icons();

private:
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
};

} // namespace veltrane
