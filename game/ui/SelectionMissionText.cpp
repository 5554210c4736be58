/*
 * Runs one mode's mission panel; the derived class supplies the mode, which selects the row of
 * game_modes holding the preference keys. Enabling the panel caps the saved counter, loads the
 * objectives and picks a starting mission from saved progress. A mission button goes through
 * mission_heading, which checks its index against the list loaded on enable. On both paths
 * put_entry places the full text before type_text starts the routine that clears and retypes it.
 */
#include "game/ui/SelectionMissionText.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/ui/ObjectiveTexts.h"
#include "game/ui/Typewriter.h"

#include <string>

namespace veltrane {

void SelectionMissionText::describe(TypeBuilder<SelectionMissionText>& t) {
    t.field("TextArea", &SelectionMissionText::TextArea)
        .field("stringIndex", &SelectionMissionText::stringIndex)
        .field("CharterIndex", &SelectionMissionText::CharterIndex)
        .field("guns_img", &SelectionMissionText::guns_img)
        .field("mission_number", &SelectionMissionText::mission_number)
        .field("waitTime", &SelectionMissionText::waitTime)
        .op("mission_heading", &SelectionMissionText::mission_heading);
}

void SelectionMissionText::awake() {
    publish();
    const GameMode& m = game_modes[static_cast<size_t>(mode())];
    // The counter doubles as the zero-based index of the next mission, so a counter of 4 gives
    // level number 5.
    if (MyLevelSelection* selection = MyLevelSelection::instance.get())
        selection->set_level_number(Prefs::get_int(m.completion_counter) + 1);
}

void SelectionMissionText::on_enable() {
    const GameMode& m = game_modes[static_cast<size_t>(mode())];
    // A counter above the cap is saved back as the cap, so the value read below never exceeds it.
    if (Prefs::get_int(m.completion_counter) > m.counter_cap)
        Prefs::set_int(m.completion_counter, m.counter_cap);
    // Must be loaded before put_entry, which checks its index against this list.
    statements = objectives::selection_screen(m.number);

    const bool user = Prefs::get_int(keys::user) != 0;
    const bool first_mission = !user && Prefs::get_int(keys::Tutorial_lvl1) == 0;
    const bool mine = MyLevelSelection::game_mode_number == m.number;
    const int counter = Prefs::get_int(m.completion_counter);

    // Only the campaign panel types a text while the user flag is 0. When neither inner branch
    // applies, stringIndex keeps its value and that entry is typed.
    if (m.number == campaign_mode) {
        if (first_mission) {
            Prefs::set_int(keys::level_num, 0);
            stringIndex = 0;
        } else if (user && mine) {
            stringIndex = counter;
        }
        if (put_entry(stringIndex)) type_text();
    } else if (user) {
        // Remembered as the campaign does: play reads it, and it must be the mission the
        // heading names when the player presses play without picking one.
        if (mine) stringIndex = counter;
        // Another mode's panel still types what its element holds.
        if (!mine || put_entry(counter)) type_text();
    }

    // Limited to the current mode, so panels of other modes do not replace its description.
    if (mine)
        if (MyLevelSelection* selection = MyLevelSelection::instance.get())
            selection->describe_mission(m.number, stringIndex);

    const int gun = Prefs::get_int(keys::gun);
    // A gun index with no picture, such as 7 in a list of 5, hides them all.
    for (size_t i = 0; i < guns_img.size(); ++i)
        if (guns_img[i]) guns_img[i]->set_active(static_cast<int>(i) == gun);

    if (user && mine) set_heading(mission_number.get(), "MISSION " + std::to_string(counter + 1));
    if (m.number == campaign_mode && first_mission) {
        Prefs::set_int(keys::level_num, 0);
        set_heading(Runtime::find_with_tag("mission_text"),
                    "MISSION  " + std::to_string(Prefs::get_int(keys::level_num) + 1));
    }
}

void SelectionMissionText::mission_heading(int val) {
    // The button value is accepted only for the current mode and an existing entry; otherwise
    // neither the saved selection nor the text changes.
    if (MyLevelSelection::game_mode_number != mode()) return;
    if (val < 0 || static_cast<size_t>(val) >= statements.size()) return;
    set_heading(mission_number.get(), "MISSION " + std::to_string(val + 1));
    // AnimatedText3 reads this preference to choose the objective it shows.
    Prefs::set_int(game_modes[static_cast<size_t>(mode())].selected_mission, val);
    stringIndex = val;
    if (MyLevelSelection* selection = MyLevelSelection::instance.get())
        selection->describe_mission(mode(), val);
    // A running typewriter keeps appending to the element, so it is stopped before the text is
    // replaced.
    stop_routine(routine_name);
    if (Text* area = TextArea.get()) area->text.clear();
    put_entry(val);
    type_text();
}

bool SelectionMissionText::put_entry(int index) {
    // False tells on_enable that the index has no entry, so it does not retype the old text.
    if (index < 0 || static_cast<size_t>(index) >= statements.size()) return false;
    if (Text* area = TextArea.get()) area->text = statements[static_cast<size_t>(index)];
    return true;
}

void SelectionMissionText::type_text() {
    // Two typewriters on one element would mix their letters, so the previous one is stopped
    // first.
    stop_routine(routine_name);
    start_routine(routine_name, typewriter(TextArea, character_wait));
}

void SelectionMissionText::set_heading(SceneObject* heading, const std::string& text) {
    // Callers may pass null, as when mission_number is not set.
    if (!heading) return;
    if (auto* t = heading->get_component<Text>()) t->text = text;
}

VELTRANE_REGISTER(SelectionMissionText)

} // namespace veltrane
