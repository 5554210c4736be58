#pragma once
// Progress rules that several screens and missions share. Each works on the progress store in
// use (Prefs) and does its whole step at once. Stored values may have been edited by hand: a
// value used as an index is checked here, and counters are raised without overflowing.
#include <string_view>
#include <vector>

namespace veltrane::progress {

inline constexpr std::string_view brave_heart_unlocked_prompt = "Brave heart missions unlocked";
inline constexpr std::string_view arcade_unlocked_prompt = "Arcade missions unlocked";
inline constexpr std::string_view modes_moved_prompt =
    "brave heart mode is unlocked. special missions are shifted to seperate arcade mode, enjoy "
    "update";

// After a win in `mode`: if its selected mission is the furthest unlocked one (the selected key
// equals the completion counter), the counter rises by 1, so winning an earlier mission again
// changes nothing. True when the counter rose. An unknown mode changes nothing.
bool unlock_next_mission(int mode);

// Opens the modes campaign progress has earned (brave heart after 9 campaign wins, arcade after
// 29) and takes the one-time prompt of a migrated save. Returns the prompts to show, in the
// order they are to be shown; each is returned once, because its key is written here.
std::vector<std::string_view> unlock_modes();

// Tutorial stages, when a mission's last target is down. Reads the campaign `level_num` in every
// mode; once `Tutorial_lvl3` is 1 nothing changes any more.
void advance_tutorial();

// Saves from before arcade had its own counter kept every mission in `level_complete`: the count
// above 35 moves to arcade and both modes open, with the prompt. `level_complete` itself waits
// for the next clamp.
void migrate_old_save();

// Each mode's completion counter down to its cap (34, 13, 6); lower values are left alone.
void clamp_completion_counters();

// The selected mission of `mode`, as an index into its mission list. A stored value outside the
// list reads as the nearest valid index (below 0 the first mission, past the end the last); an
// unknown mode reads 0.
int selected_mission(int mode);

// Rifle 0 is always owned; rifles 1 to 6 when their key is 1; any other index is not a rifle.
bool rifle_owned(int index);

} // namespace veltrane::progress
