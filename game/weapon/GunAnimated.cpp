/*
 * Runs the rifle's cycle of cooldown, bolt and reload in step with its animation. Each update
 * samples the animator's state name and normalised time, moves `gunState` on by at most one case,
 * then runs the base rifle's update. Rounds pass from reserve to magazine to chamber, and a reload
 * ends in `Idle` with the chamber still empty, so a later update works the bolt.
 */
#include "game/weapon/GunAnimated.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/state/Keys.h"
#include "game/weapon/UpgradationWorkOnLevels.h"

#include <algorithm>

namespace veltrane {

void GunAnimated::describe(TypeBuilder<GunAnimated>& t) {
    t.field("animator", &GunAnimated::animator);
}

void GunAnimated::set_trigger(std::string_view name) {
    if (animator) animator->set_trigger(name);
}

void GunAnimated::reset_trigger(std::string_view name) {
    if (animator) animator->reset_trigger(name);
}

// The outcome statics outlive a scene, so they are zeroed here along with the stored scores.
// Starting `temp_val_slider` at the slider's minimum means there is no zoom to restore.
void GunAnimated::start() {
    if (!animator) animator = ref(get_component<Animator>());
    temp_val_slider = slider_minimum();
    Prefs::set_string(keys::person, head_shot_person_name);
    Prefs::set_int(keys::total_score, 0);
    Prefs::set_int(keys::head_shot_score, 0);
    Prefs::set_int(keys::body_shot_score, 0);
    a = 0;
    HeadshotCounter = BodyShotCounter = running_killing_counter = Var1 = dummyVar = 0;
}

void GunAnimated::UpdateGun() {
    // Without a controller (or once the decisive shot has frozen the rifle) the cycle waits.
    if (animator && Active)
        advance_cycle(animator->current_state_name(), animator->normalized_time());
    Gun::UpdateGun();
}

void GunAnimated::refresh_magazine_icons() {
    if (UpgradationWorkOnLevels* loadout = UpgradationWorkOnLevels::instance.get())
        loadout->BulletCountWork();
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
        play_clip(SoundBoltStart);
        // The round leaves the magazine as the bolt starts but reaches the chamber only near the
        // end: 30 becomes 29 now, and `AmmoIn` turns 1 later.
        --Clip;
        break;
    case Cooldown:
        // `cooldowntime` is the starting moment and `CooldownTime` the duration: 10.0 and 0.8 give
        // `Idle` from 10.8.
        if (now >= cooldowntime + CooldownTime) gunState = Idle;
        break;
    case Bolt:
        // Until the animator reports the bolt pose, the normalised time belongs to another clip
        // and must not be used.
        if (state_name != BoltPose) break;
        // `boltout` limits this to one case, since many updates can pass `BoltTime`.
        if (normalized_time > BoltTime && !boltout) {
            eject_shell();
            boltout = true;
        }
        if (normalized_time > 0.9f) {
            AmmoIn = 1;
            gunState = Idle;
            play_clip(SoundBoltEnd);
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
        play_clip(SoundReloadStart);
        // A zoomed reload remembers its zoom and zooms out; an unzoomed one remembers the
        // minimum, so the next unzoomed reload cannot zoom in.
        if (veltrane::Slider* slider = zoom_slider();
            slider && slider->value() > slider->min_value()) {
            hide_gun(true);
            temp_val_slider = slider->value();
            slider->set_value(slider->min_value());
        } else {
            temp_val_slider = slider_minimum();
        }
        break;
    case Reloading:
        set_trigger("Reload");
        if (state_name != ReloadPose || normalized_time <= 0.8f) break;
        gunState = Idle;
        if (!InfinityAmmo) {
            // With `ClipSize` 30, a reserve of 90 moves 30 and a reserve of 12 moves 12; a
            // negative reserve moves none.
            const int moved = std::min(ClipSize, std::max(0, AmmoPack));
            AmmoPack -= moved;
            Clip += moved;
        } else {
            refresh_magazine_icons();
            if (temp_val_slider > slider_minimum()) {
                hide_gun(!Zooming);
                if (veltrane::Slider* slider = zoom_slider()) slider->set_value(temp_val_slider);
            }
            Clip = ClipSize;
        }
        if (Clip > 0) {
            // The trigger was set again on each `Reloading` update, so a pending one is cleared
            // here.
            reset_trigger("Reload");
            play_clip(SoundReloadEnd);
        }
        break;
    default:
        break;
    }
}

VELTRANE_REGISTER(GunAnimated)

} // namespace veltrane
