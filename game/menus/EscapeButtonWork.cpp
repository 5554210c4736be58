/*
 * Turns a held back or escape key into calls on the main menu. update clears flag when it acts and
 * schedules SetFlag, which sets it again for the next repeat.
 */
#include "game/menus/EscapeButtonWork.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/menus/MainMenu.h"

namespace veltrane {

void EscapeButtonWork::describe(TypeBuilder<EscapeButtonWork>& t) {
    t.field("MainMenuPanel", &EscapeButtonWork::MainMenuPanel)
        .field("flag", &EscapeButtonWork::flag);
    t.op("SetFlag", &EscapeButtonWork::SetFlag);
}

void EscapeButtonWork::start() {
    flag = true;
}

void EscapeButtonWork::update() {
    if (!flag || !(Input::get_key(Key::Back) || Input::get_key(Key::Escape))) return;
    flag = false;
    // The menu is reached by its operation names: a menu without them leaves the step undone.
    if (MainMenu* menu = MainMenu::instance.get()) {
        // A main panel that is active itself but sits under an inactive parent counts as closed,
        // so the call is then "Back".
        const bool on_main_panel = MainMenuPanel && MainMenuPanel->active_in_hierarchy();
        Runtime::call(*menu, on_main_panel ? "OpenQuit" : "Back");
    }
    // Scheduled even when there is no menu; otherwise flag would stay clear and the key would stop
    // working.
    invoke("SetFlag", repeat_seconds);
}

void EscapeButtonWork::SetFlag() {
    flag = true;
}

VELTRANE_REGISTER(EscapeButtonWork)

} // namespace veltrane
