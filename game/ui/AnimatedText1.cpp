/*
 * Puts a mission objective from the current mode's list on the text, then starts a routine that
 * types it out. Enabling the component picks the entry by the completion counter, while
 * typewriter_of_heading takes it from the caller; both go through put_entry and type_text.
 */
#include "game/ui/AnimatedText1.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"
#include "game/ui/Typewriter.h"

namespace veltrane {

void AnimatedText1::describe(TypeBuilder<AnimatedText1>& t) {
    t.field("MissionStateMent", &AnimatedText1::MissionStateMent)
        .field("MissionStateMent_arcade", &AnimatedText1::MissionStateMent_arcade)
        .field("MissionStateMent_brave", &AnimatedText1::MissionStateMent_brave)
        .field("stringIndex", &AnimatedText1::stringIndex)
        .field("CharterIndex", &AnimatedText1::CharterIndex)
        .field("text_short_desp", &AnimatedText1::text_short_desp)
        .field("waitTime", &AnimatedText1::waitTime)
        .op("typewriter_of_heading", &AnimatedText1::typewriter_of_heading);
}

const std::vector<std::string>* AnimatedText1::current_list() const {
    switch (MyLevelSelection::game_mode_number) {
    case campaign_mode:
        return &MissionStateMent;
    case arcade_mode:
        return &MissionStateMent_arcade;
    case brave_heart_mode:
        return &MissionStateMent_brave;
    default:
        return nullptr;
    }
}

// True means the entry exists, even if the text reference is null and nothing was written.
bool AnimatedText1::put_entry(const std::vector<std::string>* list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return false;
    if (Text* text = text_short_desp.get()) text->text = (*list)[static_cast<size_t>(index)];
    return true;
}

void AnimatedText1::type_text() {
    // Stopping the routine of this name first keeps two typewriters from working on the same text.
    stop_routine(routine_name);
    start_routine(routine_name, typewriter(text_short_desp, character_wait));
}

void AnimatedText1::on_enable() {
    // Clamping comes before the read below, so a campaign counter of 35 selects entry 34, the last
    // mission.
    progress::clamp_completion_counters();
    // With `user` unset and the first tutorial stage not done, the campaign selection goes back to
    // 0 and its first entry is used in every mode. If that stage is done but `user` is unset, the
    // text is left as it was.
    if (Prefs::get_int(keys::user) != 0) {
        const int mode = MyLevelSelection::game_mode_number;
        if (mode >= 0 && mode < static_cast<int>(game_modes.size()))
            put_entry(current_list(),
                      Prefs::get_int(game_modes[static_cast<size_t>(mode)].completion_counter));
    } else if (Prefs::get_int(keys::Tutorial_lvl1) == 0) {
        Prefs::set_int(keys::level_num, 0);
        put_entry(&MissionStateMent, 0);
    }
    // Typing starts even when no entry was put, whereas typewriter_of_heading starts it only after
    // put_entry succeeds.
    type_text();
}

void AnimatedText1::typewriter_of_heading(int val) {
    stop_routine(routine_name);
    if (put_entry(current_list(), val)) type_text();
}

VELTRANE_REGISTER(AnimatedText1)

} // namespace veltrane
