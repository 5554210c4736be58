/*
 * Turns the result word kept in the preferences into at most one result screen per scene. awake
 * resets the stored word and the flags; update then polls, and the first word it recognises goes
 * through take_result, which sets temp and so ends the polling. A routine shows the matching
 * canvas one second later. Success also advances the stored level progress and the try counter.
 */
#include "game/levels/level_failed_complete.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <string>

namespace veltrane {

void level_failed_complete::describe(TypeBuilder<level_failed_complete>& t) {
    using L = level_failed_complete;
    t.field("failed_canvas", &L::failed_canvas)
        .field("complete_canvas", &L::complete_canvas)
        .field("touch_canvas", &L::touch_canvas)
        .field("action_Camera", &L::action_Camera)
        .field("top_bar", &L::top_bar)
        .field("bar_text", &L::bar_text)
        .field("slide", &L::slide)
        .field("failed_text", &L::failed_text)
        .field("level_comp", &L::level_comp)
        .field("temp", &L::temp)
        .field("touch", &L::touch)
        .static_field("gun_scope", &L::gun_scope);
}

void level_failed_complete::awake() {
    instance = ref(this);
    // A word left by the last scene must not decide this one.
    Prefs::set_string(keys::level_failed_complete, no_result);
    mission::show(failed_canvas, false);
    mission::show(complete_canvas, false);
    mission::show(top_bar, false);
    // Looked up once here; set_touch does nothing if the object or its Canvas is missing.
    touch = ref(touch_canvas ? touch_canvas->get_component<Canvas>() : nullptr);
    level_comp = false;
    temp = false;
}

void level_failed_complete::set_touch(bool enabled) {
    if (touch) touch->set_enabled(enabled);
}

void level_failed_complete::show_top_bar() {
    mission::show(top_bar, Prefs::get_int(keys::user) != 0);
}

void level_failed_complete::take_result() {
    // The zoom slider runs over minus the field of view: its minimum is the unzoomed view.
    if (slide) slide->set_value(slide->min_value());
    // Set before the routine starts, so a word written during its wait is not taken as a second
    // result.
    temp = true;
    Prefs::set_string(keys::level_failed_complete, no_result);
}

// Runs in a cycle of six successes: the first five store 1 to 5, the sixth finds 5, turns touch
// off at once and stores 0. A negative stored count is treated as 0.
void level_failed_complete::count_try() {
    const int tries = std::max(0, Prefs::get_int(keys::try_counter));
    if (tries > 4) {
        set_touch(false);
        Prefs::set_int(keys::try_counter, 0);
    } else {
        Prefs::set_int(keys::try_counter, tries + 1);
    }
}

void level_failed_complete::update() {
    if (bar_text) bar_text->text = std::to_string(Prefs::get_int(keys::coins));
    // The coin text above keeps refreshing behind a result screen; only the word handling stops.
    if (temp) return;
    const std::string word = Prefs::get_string(keys::level_failed_complete);
    if (word == complete_word) {
        take_result();
        level_comp = true;
        count_try();
        start_routine("success_routine", success_routine());
    } else if (word == failed_word) {
        if (failed_text) failed_text->text = failed_reason;
        take_result();
        start_routine("failure_routine", failure_routine());
    }
}

Routine level_failed_complete::success_routine() {
    mission::show(Ref<SceneObject>(Runtime::find("GunView")), false);
    const int level = Prefs::get_int(keys::level_num);
    const int reached = Prefs::get_int(keys::level_complete);
    // Progress never moves back: with 4 stored, finishing level 4 stores 5, while replaying level
    // 2 changes nothing. Once the stored value is 22 or more it no longer moves here.
    if (reached <= level && reached <= 21)
        Prefs::set_int(keys::level_complete, mission::saturating_add(level, 1));
    co_await wait_seconds(1);
    Time::time_scale = complete_time_scale;
    set_touch(false);
    show_top_bar();
    mission::show(complete_canvas, true);
}

Routine level_failed_complete::failure_routine() {
    co_await wait_seconds(1);
    Time::time_scale = failed_time_scale;
    mission::show(action_Camera, false);
    set_touch(false);
    show_top_bar();
    mission::show(failed_canvas, true);
}

VELTRANE_REGISTER(level_failed_complete)

} // namespace veltrane
