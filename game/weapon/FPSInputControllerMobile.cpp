/*
 * Feeds the rifle and the look controller from the screen. late_update() turns the followed touch
 * into pointer_x and pointer_y, and the next update() scales them into the look controller's
 * mouseDirection, passes the zoom slider to the rifle and refreshes the read-out. The sounds react
 * to changes of state, so update() keeps flags for what has already been played. Holding the
 * breath is a small state of its own, kept in stealth_bool and ended by a timer or by
 * release_breath().
 */
#include "game/weapon/FPSInputControllerMobile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"

namespace veltrane {

void FPSInputControllerMobile::describe(TypeBuilder<FPSInputControllerMobile>& t) {
    using F = FPSInputControllerMobile;
    t.field("gunHanddle", &F::gunHanddle)
        .field("FPSmotor", &F::FPSmotor)
        .field("TouchSensMult", &F::TouchSensMult)
        .field("fpscontroler", &F::fpscontroler)
        .field("holdbreath_button", &F::holdbreath_button)
        .field("holdbreath_circle", &F::holdbreath_circle)
        .field("stealth_bool", &F::stealth_bool)
        .field("pointer_x", &F::pointer_x)
        .field("pointer_y", &F::pointer_y)
        .field("zoom_slider", &F::zoom_slider)
        .field("touched_bool", &F::touched_bool)
        .field("zoom_counter_text", &F::zoom_counter_text)
        .field("bullet_images", &F::bullet_images)
        .field("counter", &F::counter)
        .field("scope_on_off_sound", &F::scope_on_off_sound)
        .field("breathin_sound", &F::breathin_sound)
        .field("breathout_sound", &F::breathout_sound)
        .field("scope_clicking_sound", &F::scope_clicking_sound)
        .field("scope_heartbeat_sound", &F::scope_heartbeat_sound)
        .field("reload_sound", &F::reload_sound)
        .field("scope_on_off_sound_bool", &F::scope_on_off_sound_bool)
        .field("breathin_sound_bool", &F::breathin_sound_bool);
    t.op("Shoot", &F::Shoot)
        .op("Holdbreath", &F::Holdbreath)
        .op("hold_breath_normal", &F::hold_breath_normal)
        .op("release_breath", &F::release_breath)
        .op("touched", &F::touched)
        .op("slider_clicking_sound_fun", &F::slider_clicking_sound_fun);
}

void FPSInputControllerMobile::awake() {
    instance = ref(this);
    if (!gunHanddle) gunHanddle = ref(get_component<GunHanddle>());
    if (!FPSmotor) FPSmotor = ref(get_component<FPSController>());
}

std::optional<std::string> FPSInputControllerMobile::zoom_readout(float counter) {
    // The fraction is dropped before the steps are compared: 20.9 counts as 20 and reads 2x, while
    // 21 reads 3x; -0.5 becomes 0 and reads 0x.
    const int n = static_cast<int>(counter); // toward zero
    if (n < 0) return std::nullopt;
    if (n == 0) return "0x";
    if (n <= 20) return "2x";
    if (n <= 40) return "3x";
    return "4x";
}

void FPSInputControllerMobile::refresh_magazine_icons() {
    const Gun* gun = gunHanddle ? gunHanddle->CurrentGun.get() : nullptr;
    if (!gun) return;
    for (size_t i = 0; i < bullet_images.size(); ++i)
        if (bullet_images[i]) bullet_images[i]->set_active(static_cast<int>(i) <= gun->Clip);
}

void FPSInputControllerMobile::Shoot() {
    if (gunHanddle) gunHanddle->Shoot();
    refresh_magazine_icons();
}

void FPSInputControllerMobile::Holdbreath(float val) {
    if (fpscontroler) fpscontroler->breathHolderValtarget = val;
    stealth_bool = true;
    // Disabled until the breath ends, so a second press cannot start another 6 s wait beside the
    // first.
    if (holdbreath_button)
        if (auto* button = holdbreath_button->get_component<Button>()) button->interactable = false;
    invoke("hold_breath_normal", 6);
}

void FPSInputControllerMobile::release_breath() {
    // Without a held breath there is no wait to cancel and nothing to restore.
    if (!stealth_bool) return;
    // The pending call has to go first; left in place, it would cut short a breath held again
    // within the 6 s.
    cancel_invoke("hold_breath_normal");
    hold_breath_normal();
}

void FPSInputControllerMobile::hold_breath_normal() {
    if (fpscontroler) fpscontroler->breathHolderValtarget = 1;
    stealth_bool = false;
    if (holdbreath_circle)
        if (auto* circle = holdbreath_circle->get_component<Image>()) circle->fill_amount = 1;
    if (holdbreath_button)
        if (auto* button = holdbreath_button->get_component<Button>()) button->interactable = true;
}

void FPSInputControllerMobile::slider_clicking_sound_fun() {
    if (scope_clicking_sound) scope_clicking_sound->play();
}

void FPSInputControllerMobile::start() {
    if (scope_heartbeat_sound) scope_heartbeat_sound->play();
}

void FPSInputControllerMobile::touched(bool val) {
    // The pointer whose event is being handled, or none when the call did not come from one.
    const std::optional<int> pointer = EventSystem::delivering_pointer();
    if (val) {
        touched_bool = true;
        look_touch = pointer;
    } else if (!pointer || !look_touch || *pointer == *look_touch) {
        // Another finger lifted off the look area leaves the one that holds it.
        touched_bool = false;
        look_touch.reset();
    }
}

void FPSInputControllerMobile::late_update() {
    auto live = [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    };
    // Stays null unless a touch is found that may drive the look, and a null here stops the view
    // below.
    const Touch* follow = nullptr;
    if (touched_bool && look_touch) {
        // Ended, cancelled or gone: its release was lost, and the look area is free again.
        for (const Touch& t : Input::touches())
            if (t.id == *look_touch && live(t)) follow = &t;
        if (!follow) {
            touched_bool = false;
            look_touch.reset();
        }
    } else if (touched_bool) {
        for (const Touch& t : Input::touches())
            if (live(t)) {
                follow = &Input::touches().front();
                break;
            }
    }
    if (follow) {
        const Vec2 moved = follow->delta_position / 10.0f;
        pointer_x = moved.x;
        pointer_y = moved.y;
    } else {
        // Cleared when nothing is followed, or the last drag would go on turning the view.
        pointer_x = pointer_y = 0;
    }
}

void FPSInputControllerMobile::update() {
    // Drains in step with the 6 s of Holdbreath(): 6 x 0.165 = 0.99, so the circle is almost empty
    // when the breath ends.
    if (stealth_bool && holdbreath_circle)
        if (auto* circle = holdbreath_circle->get_component<Image>())
            circle->fill_amount -= Time::delta_time * 0.165f;
    if (zoom_slider) {
        // The slider holds the field of view negated, so a value of -15 asks for 15; with a
        // minimum of -40 the counter is then 25 and the read-out 3x.
        if (gunHanddle) gunHanddle->ZoomToggle(-zoom_slider->value());
        counter = zoom_slider->value() - zoom_slider->min_value();
        if (const auto readout = zoom_readout(counter); readout && zoom_counter_text)
            zoom_counter_text->text = *readout;
    }
    const Gun* gun = gunHanddle ? gunHanddle->CurrentGun.get() : nullptr;
    const bool zoomed = gun && gun->Zooming;
    // The player's look settings scale every drag, by finger or mouse.
    const PlayerSettings& look = PlayerSettings::current();
    const float k = look.look_sensitivity * (zoomed ? look.zoomed_sensitivity : 1.0f);
    const Vec2 moved{pointer_x, look.invert_look ? -pointer_y : pointer_y};
    // Assigned, not added to, so a frame without a drag sets the look input to zero.
    if (FPSmotor) FPSmotor->mouseDirection = moved * TouchSensMult * k;
    // Plays on the change alone, since the flag then takes the new state. Without a rifle neither
    // the sound nor the flag changes.
    if (gun && zoomed != scope_on_off_sound_bool) {
        if (scope_on_off_sound) scope_on_off_sound->play();
        scope_on_off_sound_bool = zoomed;
    }
    const EnemyCounter* check = mission::enemy_counter();
    const bool armed = check && check->flag;
    if (zoomed) {
        if (scope_heartbeat_sound) scope_heartbeat_sound->volume = 1;
        // The flag lets the breath in sound once per zoom instead of on each frame.
        if (!breathin_sound_bool && armed) {
            if (breathin_sound) breathin_sound->play();
            breathin_sound_bool = true;
        }
    }
    const GameStat* outcome = mission::game_stat();
    const bool failed = outcome && outcome->flag_fail;
    // Comes after the zoomed block so that it can silence the heartbeat just turned up there, when
    // the rifle is inactive, the enemy counter's flag is clear or the mission has failed. The
    // breath out needs an earlier breath in.
    if (!(zoomed && Gun::Active && armed && !failed)) {
        if (scope_heartbeat_sound) scope_heartbeat_sound->volume = 0;
        if (breathin_sound_bool && armed) {
            if (breathout_sound) breathout_sound->play();
            breathin_sound_bool = false;
        }
    }
}

VELTRANE_REGISTER(FPSInputControllerMobile)

} // namespace veltrane
