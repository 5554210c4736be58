/*
 * Applies the progress rules directly to the store: unlocking missions and modes, stepping the
 * tutorial, converting old saves and checking stored indexes. Nothing is remembered between calls,
 * so call order matters: migrate_old_save has to see level_complete before
 * clamp_completion_counters lowers it to 34, or the arcade count is lost.
 */
#include "game/state/Progress.h"

#include "engine/platform/Prefs.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace veltrane::progress {

namespace {

// The largest value stays as it is, because signed overflow is undefined; unlock_next_mission then
// finds no change and returns false.
int32_t plus_one(int32_t value) {
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

bool is_set(std::string_view key) {
    return Prefs::get_int(key) != 0;
}

// Opens a mode once, when `level_complete` is above `after`: true when it was opened now.
bool open_mode(std::string_view lock_key, int32_t after) {
    // The limit itself does not open the mode: with `after` 8, a counter of 8 is refused and 9
    // opens it.
    if (is_set(lock_key) || Prefs::get_int(keys::level_complete) <= after) return false;
    Prefs::set_int(lock_key, 1);
    return true;
}

} // namespace

bool unlock_next_mission(int mode) {
    const GameMode* m = find_game_mode(mode);
    if (!m) return false;
    const int32_t counter = Prefs::get_int(m->completion_counter);
    if (Prefs::get_int(m->selected_mission) != counter) return false;
    const int32_t raised = plus_one(counter);
    // No cap is applied here: winning campaign mission 34 stores 35, which stays until the next
    // clamp.
    Prefs::set_int(m->completion_counter, raised);
    return raised != counter;
}

std::vector<std::string_view> unlock_modes() {
    std::vector<std::string_view> prompts;
    if (open_mode(keys::mode_brave_heart_lock, 8)) prompts.push_back(brave_heart_unlocked_prompt);
    if (open_mode(keys::mode_arcade_lock, 28)) prompts.push_back(arcade_unlocked_prompt);
    // A migrated save already has both locks set, so this is the only prompt it gets.
    if (Prefs::get_int(keys::modes_unlocked_prompt) == 1) {
        Prefs::set_int(keys::modes_unlocked_prompt, 2);
        prompts.push_back(modes_moved_prompt);
    }
    return prompts;
}

void advance_tutorial() {
    if (is_set(keys::Tutorial_lvl3)) return;
    switch (Prefs::get_int(keys::level_num)) {
    case 0:
        Prefs::set_int(keys::Tutorial_lvl1, 1);
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::Tutorial, 1);
        break;
    case 1:
        Prefs::set_int(keys::Tutorial_lvl2, 1);
        break;
    case 2:
        Prefs::set_int(keys::Tutorial_lvl3, 1);
        break;
    default:
        break;
    }
}

void migrate_old_save() {
    // 35 itself is a finished campaign waiting for its clamp, not an old save.
    constexpr int32_t campaign_missions = 35;
    const int32_t complete = Prefs::get_int(keys::level_complete);
    // A count of 40 gives arcade 5. Until the clamp lowers level_complete, another call would
    // write the same count and arm the prompt again.
    if (complete <= campaign_missions) return;
    Prefs::set_int(keys::level_complete_arcade, complete - campaign_missions);
    Prefs::set_int(keys::mode_arcade_lock, 1);
    Prefs::set_int(keys::mode_brave_heart_lock, 1);
    Prefs::set_int(keys::modes_unlocked_prompt, 1);
}

void clamp_completion_counters() {
    for (const GameMode& m : game_modes)
        if (Prefs::get_int(m.completion_counter) > m.counter_cap)
            Prefs::set_int(m.completion_counter, m.counter_cap);
}

int selected_mission(int mode) {
    const GameMode* m = find_game_mode(mode);
    if (!m) return 0;
    return std::clamp(Prefs::get_int(m->selected_mission), 0, m->mission_count - 1);
}

bool rifle_owned(int index) {
    if (index == 0) return true;
    const std::string key = keys::gun_owned(index);
    // Exactly 1 counts as owned, unlike is_set, which accepts any nonzero value.
    return !key.empty() && Prefs::get_int(key) == 1;
}

} // namespace veltrane::progress
