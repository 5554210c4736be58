#include "game/menus/NewSplashScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LoadingBarRoutine.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"

namespace veltrane {

namespace {

constexpr int menu_scene = 1;
constexpr int first_mission_scene = 3;

void show(const Ref<SceneObject>& panel) {
    if (SceneObject* o = panel.get()) o->set_active(true);
}

} // namespace

void NewSplashScript::describe(TypeBuilder<NewSplashScript>& t) {
    t.field("bg_panel", &NewSplashScript::bg_panel)
        .field("loading_panel", &NewSplashScript::loading_panel)
        .field("_scene_index", &NewSplashScript::_scene_index)
        .field("_loading_bar", &NewSplashScript::_loading_bar)
        .field("_loading_percentage", &NewSplashScript::_loading_percentage)
        .op("MyFun", &NewSplashScript::MyFun)
        .op("level_equalizer", &NewSplashScript::level_equalizer)
        .op("_loading", &NewSplashScript::_loading)
        .op("_start_loading", &NewSplashScript::_start_loading);
}

void NewSplashScript::start() {
    Time::time_scale = 1;
    if (Prefs::get_int(keys::sounds_firsttime) == 0) {
        Prefs::set_float(keys::music, 1.0f);
        Prefs::set_float(keys::sound, 1.0f);
        Prefs::set_int(keys::sounds_firsttime, 1);
    }
    invoke("MyFun", 2);
    Analytics::log_event("game_start", "start", 1);
}

void NewSplashScript::MyFun() {
    show(bg_panel);
    if (Prefs::get_int(keys::user) == 1 || Prefs::get_int(keys::Tutorial_lvl1) == 1) {
        Prefs::set_int(keys::user, 1);
        show(loading_panel);
        _scene_index = menu_scene;
        level_equalizer();
        invoke("_loading", 1);
    } else {
        Prefs::set_int(keys::level_num, 0);
        show(loading_panel);
        _scene_index = first_mission_scene;
        Analytics::log_event("Level_tutorial_start_v56", "start", 1);
        invoke("_loading", 1);
    }
}

void NewSplashScript::level_equalizer() {
    progress::migrate_old_save();
}

void NewSplashScript::_loading() {
    Runtime::load_scene_async(_scene_index);
}

void NewSplashScript::_start_loading() {
    // The splash jumps its bar to full and moves on almost at once.
    LoadingBarRoutine::Style style;
    style.finish = LoadingBarRoutine::Finish::Jump;
    style.full_wait = 0.05;
    start_routine("_change_scene",
                  LoadingBarRoutine::run(_scene_index, _loading_bar, _loading_percentage, style));
}

VELTRANE_REGISTER(NewSplashScript)

} // namespace veltrane
