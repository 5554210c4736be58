#include "game/weapon/GunAnimated.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/state/Keys.h"
#include "game/weapon/UpgradationWorkOnLevels.h"

#include <algorithm>

namespace veltrane {

void GunAnimated::describe(TypeBuilder<GunAnimated>&) {}

void GunAnimated::start() {
    temp_val_slider = slider_minimum();
    Prefs::set_string(keys::person, head_shot_person_name);
    Prefs::set_int(keys::total_score, 0);
    Prefs::set_int(keys::head_shot_score, 0);
    Prefs::set_int(keys::body_shot_score, 0);
    a = 0;
    HeadshotCounter = BodyShotCounter = running_killing_counter = Var1 = dummyVar = 0;
}

void GunAnimated::UpdateGun() {
    // Without a controller (or once the decisive shot has frozen the rifle) the cycle waits;
    // the state's name and normalised time come from the controller with animation.
    Gun::UpdateGun();
}

void GunAnimated::refresh_magazine_icons() {
    if (UpgradationWorkOnLevels* loadout = UpgradationWorkOnLevels::instance.get()) loadout->BulletCountWork();
}

void GunAnimated::advance_cycle(std::string_view state_name, float normalized_time) {
    if (!Active) return;
    const float now = static_cast<float>(Time::time);
    switch (gunState) {
    case Idle:
        if (AmmoIn > 0) break;
        if (Clip <= 0) {
            gunState = ReloadRequested;
            break;
        }
        set_trigger("Bolt");
        gunState = Bolt;
        --Clip;
        break;
    case Cooldown:
        if (now >= cooldowntime + CooldownTime) gunState = Idle;
        break;
    case Bolt:
        if (state_name != BoltPose) break;
        if (normalized_time > BoltTime && !boltout) {
            eject_shell();
            boltout = true;
        }
        if (normalized_time > 0.9f) {
            AmmoIn = 1;
            gunState = Idle;
        }
        break;
    case ReloadRequested:
        if (AmmoPack < 1 && !InfinityAmmo) {
            gunState = Idle; // nothing to load
            break;
        }
        set_trigger("Reload");
        Zooming = false;
        gunState = Reloading;
        // A zoomed reload remembers its zoom, an unzoomed one the minimum, so the next
        // unzoomed reload cannot zoom in.
        temp_val_slider = slider_minimum();
        break;
    case Reloading:
        set_trigger("Reload");
        if (state_name != ReloadPose || normalized_time <= 0.8f) break;
        gunState = Idle;
        if (!InfinityAmmo) {
            const int moved = std::min(ClipSize, std::max(0, AmmoPack));
            AmmoPack -= moved;
            Clip += moved;
        } else {
            refresh_magazine_icons();
            // Above the minimum the slider goes back to temp_val_slider, with sliders.
            Clip = ClipSize;
        }
        if (Clip > 0) reset_trigger("Reload");
        break;
    default: break;
    }
}

VELTRANE_REGISTER(GunAnimated)

} // namespace veltrane
