/*
 * Runs the mission's ammunition display, shot budget and opening fade. awake starts the fade and
 * sets the pause button, start resets the per-mission state, and update checks the budget before
 * it refreshes the read-out. The settings and counts come from Prefs, while the number of shots
 * spent is held in bullet_count.
 */
#include "game/weapon/level_loading.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <string>

namespace veltrane {

void level_loading::describe(TypeBuilder<level_loading>& t) {
    using L = level_loading;
    t.field("player", &L::player)
        .field("action_Camera", &L::action_Camera)
        .field("coins", &L::coins)
        .field("ammos", &L::ammos)
        .field("out_of_ammo", &L::out_of_ammo)
        .field("whiteScreen", &L::whiteScreen)
        .field("failed_text", &L::failed_text)
        .field("ZoomSlider", &L::ZoomSlider)
        .field("ammo_white", &L::ammo_white)
        .field("num", &L::num)
        .field("bullet_count", &L::bullet_count)
        .field("FireButton", &L::FireButton)
        .field("MyScope", &L::MyScope)
        .field("ReloadFlag", &L::ReloadFlag)
        .field("ReloadSound", &L::ReloadSound)
        .field("pause_btn", &L::pause_btn)
        .field("level17_text", &L::level17_text)
        .static_field("failed", &L::failed);
}

void level_loading::awake() {
    instance = ref(this);
    start_routine("fade", fade());
    const int user = Prefs::get_int(keys::user);
    // A stored value other than 0 or 1 leaves the button as the scene has it.
    if (user == 1) mission::show(pause_btn, true);
    if (user == 0) mission::show(pause_btn, false);
}

void level_loading::start() {
    AudioListener::volume = std::clamp(Prefs::get_float(keys::sound), 0.0f, 1.0f);
    failed = false;
    // Opens the latch that update closes when the budget is spent, so the lock can happen once
    // after each start.
    temp = false;
    bullet_count = 0;
    mission::show(action_Camera, false);
    ReloadFlag = true;
    WhiteBullets = Prefs::get_int(keys::NumOfBullets);
}

bool level_loading::budget_spent() const {
    // Nothing writes NumOfBullets, so 0 (or less) must mean no budget rather than a lock in
    // the first frame.
    const int budget = Prefs::get_int(keys::NumOfBullets);
    // With a budget of 5, the fifth counted shot makes this true. temp then keeps it false, so the
    // reload clip is not started again on each frame, and a result key other than "null" also
    // rules the lock out.
    return budget > 0 && bullet_count >= budget && !temp &&
           Prefs::get_string(keys::level_failed_complete) == "null";
}

void level_loading::update() {
    if (budget_spent()) {
        temp = true;
        mission::show(FireButton, false);
        if (ZoomSlider) ZoomSlider->interactable = false;
        const int gun = Prefs::get_int(keys::gun);
        // Above 0 the model is looked up as `gun_used`, at 0 as `gun_used2`; a negative value
        // plays no clip, but the rest of the lock still applies.
        if (gun >= 0)
            if (SceneObject* model = Runtime::find_with_tag(gun > 0 ? "gun_used" : "gun_used2"))
                if (auto* clips = model->get_component<ClipPlayer>()) clips->play("Reload", 1.1f);
        mission::show(ReloadSound, true);
        mission::show(MyScope, false);
        ReloadFlag = false;
    }
    // The read-out adds one to the stored ammo: 4 with a pack of 20 shows "5 / 20". Negative
    // stored values count as 0, so the first number is at least 1.
    if (ammos)
        ammos->text =
            std::to_string(mission::saturating_add(std::max(0, Prefs::get_int(keys::ammo)), 1)) +
            " / " + std::to_string(std::max(0, Prefs::get_int(keys::ammo_pack)));
}

Routine level_loading::fade() {
    auto alpha = [this](float a) {
        if (whiteScreen) whiteScreen->color.a = a;
    };
    // The fade toward white (2 s for the whole way) is taken over after 1 s by the fade back
    // to clear, which runs 2 s from wherever the first had got to.
    float t = 0;
    for (; t < 1; t += Time::unscaled_delta_time) {
        alpha(t / 2);
        co_await next_frame();
    }
    // The loop leaves t at 1 or a little more, so the way back normally starts near 0.5, and
    // halfway through it alpha is near 0.25. The cap matters when one long frame carries t past 2.
    const float reached = std::min(1.0f, t / 2);
    for (float u = 0; u < 2; u += Time::unscaled_delta_time) {
        alpha(reached * (1 - u / 2));
        co_await next_frame();
    }
    // The last pass of the loop ends just short of clear, so the remaining trace is removed here.
    alpha(0);
}

VELTRANE_REGISTER(level_loading)

} // namespace veltrane
