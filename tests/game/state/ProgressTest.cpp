/*
 * Covers the rules that turn stored integers into campaign, arcade and brave heart progress:
 * unlocking missions, opening modes, moving old saves, advancing the tutorial and reading
 * selections and rifle ownership. Most tests are tables whose rows start with an empty store,
 * write some keys, call one progress function and compare the keys afterwards. Two tests chain
 * calls instead, because migration, mode unlocking and clamping share the campaign counter and
 * depend on their order.
 */
#include "game/state/Progress.h"

#include "engine/platform/Prefs.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "tests/game/state/FreshStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::test {
namespace {

namespace k = keys;
// The largest storable counter, used to show that adding one or taking 35 away does not overflow.
constexpr int32_t int_max = std::numeric_limits<int32_t>::max();

using ProgressTest = FreshStore;

// A win raises the mode's completion counter by one only when the selected mission equals that
// counter. With selection 34 and counter 34 it becomes 35; with selection 3 and counter 7 it stays
// 7.
TEST_F(ProgressTest, WinUnlocksTheNextMissionOnlyFromTheFurthestOne) {
    struct Row {
        const char* name;
        int mode;
        IntValues given;
        IntValues expected;
        bool rose;
    };
    // An unwritten key reads as 0, so the first row compares 0 with 0 and rises to 1. In the row
    // where arcade ignores the campaign selection, level_num matches the arcade counter on
    // purpose: using the wrong key would raise it.
    const std::vector<Row> rows = {
        {"first campaign win", campaign_mode, {}, {{k::level_complete, 1}}, true},
        {"last campaign mission",
         campaign_mode,
         {{k::level_num, 34}, {k::level_complete, 34}},
         {{k::level_complete, 35}},
         true},
        {"replaying an earlier campaign mission",
         campaign_mode,
         {{k::level_num, 3}, {k::level_complete, 7}},
         {{k::level_complete, 7}},
         false},
        {"arcade uses its own keys",
         arcade_mode,
         {{k::level_num_arcade, 5},
          {k::level_complete_arcade, 5},
          {k::level_num, 5},
          {k::level_complete, 5}},
         {{k::level_complete_arcade, 6}, {k::level_complete, 5}},
         true},
        {"arcade ignores the campaign selection",
         arcade_mode,
         {{k::level_num, 3}, {k::level_num_arcade, 0}, {k::level_complete_arcade, 3}},
         {{k::level_complete_arcade, 3}, {k::level_complete, 0}},
         false},
        {"brave heart",
         brave_heart_mode,
         {{k::level_num_brave, 4}, {k::level_complete_brave, 4}},
         {{k::level_complete_brave, 5}, {k::level_complete, 0}, {k::level_complete_arcade, 0}},
         true},
        {"replaying an earlier brave heart mission",
         brave_heart_mode,
         {{k::level_num_brave, 2}, {k::level_complete_brave, 4}},
         {{k::level_complete_brave, 4}, {k::level_complete, 0}, {k::level_complete_arcade, 0}},
         false},
        {"counter saturates",
         campaign_mode,
         {{k::level_num, int_max}, {k::level_complete, int_max}},
         {{k::level_complete, int_max}},
         false},
        {"unknown mode",
         3,
         {{k::level_num, 0}},
         {{k::level_complete, 0}, {k::level_complete_arcade, 0}, {k::level_complete_brave, 0}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once per test, not per row, so without this the keys of one row would carry
        // into the next.
        start_over();
        given(row.given);
        // The return value says whether the counter rose, so it is false for a replay, a saturated
        // counter and an unknown mode.
        EXPECT_EQ(progress::unlock_next_mission(row.mode), row.rose);
        expect_ints(row.expected);
    }
}

TEST_F(ProgressTest, WinningTheLastCampaignMissionIsClampedByTheNextSelectionScreen) {
    // 34 is the last campaign index, so this win leaves the counter at 35, one past any mission
    // that can be selected.
    given({{k::level_num, 34}, {k::level_complete, 34}});
    progress::unlock_next_mission(campaign_mode);
    expect_ints({{k::level_complete, 35}});

    // A restart in between is not an old save.
    progress::migrate_old_save();
    // Migration begins at 36, so a counter of 35 awaiting its clamp must not open arcade or queue
    // a prompt.
    expect_ints(
        {{k::level_complete_arcade, 0}, {k::mode_arcade_lock, 0}, {k::modes_unlocked_prompt, 0}});

    // The clamp brings 35 back to 34, so the last mission is again the furthest one and can be won
    // once more.
    progress::clamp_completion_counters();
    expect_ints({{k::level_complete, 34}});
}

TEST_F(ProgressTest, ClampLowersEachCounterToItsCapAndNothingElse) {
    struct Row {
        const char* name;
        IntValues counters;
        IntValues expected;
    };
    // The caps are 34, 13 and 6, the same last indexes that selected_mission clamps to. Only the
    // upper side is limited, which is why -3 stays -3 and unwritten counters still read 0.
    const std::vector<Row> rows = {
        {"at the caps",
         {{k::level_complete, 34}, {k::level_complete_arcade, 13}, {k::level_complete_brave, 6}},
         {{k::level_complete, 34}, {k::level_complete_arcade, 13}, {k::level_complete_brave, 6}}},
        {"one past the caps",
         {{k::level_complete, 35}, {k::level_complete_arcade, 14}, {k::level_complete_brave, 7}},
         {{k::level_complete, 34}, {k::level_complete_arcade, 13}, {k::level_complete_brave, 6}}},
        {"mixed",
         {{k::level_complete, int_max},
          {k::level_complete_arcade, 2},
          {k::level_complete_brave, 9}},
         {{k::level_complete, 34}, {k::level_complete_arcade, 2}, {k::level_complete_brave, 6}}},
        {"below zero is left as stored",
         {{k::level_complete, -3}},
         {{k::level_complete, -3}, {k::level_complete_arcade, 0}, {k::level_complete_brave, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_over();
        given(row.counters);
        progress::clamp_completion_counters();
        expect_ints(row.expected);
    }
}

// Brave heart opens at a campaign counter of 9 and arcade at 29. Despite their names, the lock
// keys hold 1 once a mode is open, and that 1 also keeps its prompt from returning.
TEST_F(ProgressTest, ModesOpenAtTheirThresholdsWithTheirPromptsInOrder) {
    using Prompts = std::vector<std::string_view>;
    struct Row {
        const char* name;
        IntValues given;
        Prompts prompts;
        IntValues expected;
    };
    // modes_unlocked_prompt counts through three states: 0 when nothing was migrated, 1 while the
    // message is due and 2 once it has been given. Rows about arcade store the brave heart lock as
    // 1, so that only the arcade prompt can appear. When several prompts are due, the order is
    // brave heart, arcade, then the migration message.
    const std::vector<Row> rows = {
        {"fresh install",
         {},
         {},
         {{k::mode_brave_heart_lock, 0}, {k::mode_arcade_lock, 0}, {k::modes_unlocked_prompt, 0}}},
        {"8 keeps brave heart locked",
         {{k::level_complete, 8}},
         {},
         {{k::mode_brave_heart_lock, 0}}},
        {"9 opens brave heart",
         {{k::level_complete, 9}},
         {progress::brave_heart_unlocked_prompt},
         {{k::mode_brave_heart_lock, 1}, {k::mode_arcade_lock, 0}}},
        {"28 keeps arcade locked",
         {{k::level_complete, 28}, {k::mode_brave_heart_lock, 1}},
         {},
         {{k::mode_arcade_lock, 0}}},
        {"29 opens arcade",
         {{k::level_complete, 29}, {k::mode_brave_heart_lock, 1}},
         {progress::arcade_unlocked_prompt},
         {{k::mode_arcade_lock, 1}}},
        {"both at once, brave heart first",
         {{k::level_complete, 34}},
         {progress::brave_heart_unlocked_prompt, progress::arcade_unlocked_prompt},
         {{k::mode_brave_heart_lock, 1}, {k::mode_arcade_lock, 1}}},
        {"migrated save",
         {{k::level_complete, 40},
          {k::mode_brave_heart_lock, 1},
          {k::mode_arcade_lock, 1},
          {k::modes_unlocked_prompt, 1}},
         {progress::modes_moved_prompt},
         {{k::modes_unlocked_prompt, 2}}},
        {"migration prompt already shown",
         {{k::level_complete, 40},
          {k::mode_brave_heart_lock, 1},
          {k::mode_arcade_lock, 1},
          {k::modes_unlocked_prompt, 2}},
         {},
         {{k::modes_unlocked_prompt, 2}}},
        {"migration prompt after a fresh unlock",
         {{k::level_complete, 9}, {k::modes_unlocked_prompt, 1}},
         {progress::brave_heart_unlocked_prompt, progress::modes_moved_prompt},
         {{k::mode_brave_heart_lock, 1}, {k::modes_unlocked_prompt, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_over();
        given(row.given);
        EXPECT_EQ(progress::unlock_modes(), row.prompts);
        expect_ints(row.expected);
        // The second call runs on the store the first one left, so it shows that handing out a
        // prompt also records it.
        EXPECT_EQ(progress::unlock_modes(), Prompts{}) << "a prompt is shown only once";
    }
}

// Missions beyond 35 count as arcade progress: a counter of 40 gives 40 - 35 = 5, and 36 gives 1.
// Migration also opens both modes and marks the message as due, but leaves the campaign counter
// for the clamp to lower.
TEST_F(ProgressTest, OldSavesMoveTheirExtraMissionsToArcade) {
    struct Row {
        const char* name;
        IntValues given;
        IntValues expected;
    };
    // Every key migration may write, at its unset value. It proves that 35 and below cause no
    // write that changes one of them.
    const IntValues untouched = {{k::level_complete_arcade, 0},
                                 {k::mode_arcade_lock, 0},
                                 {k::mode_brave_heart_lock, 0},
                                 {k::modes_unlocked_prompt, 0}};
    const std::vector<Row> rows = {
        {"old save of 40",
         {{k::level_complete, 40}},
         {{k::level_complete, 40},
          {k::level_complete_arcade, 5},
          {k::mode_arcade_lock, 1},
          {k::mode_brave_heart_lock, 1},
          {k::modes_unlocked_prompt, 1}}},
        {"36 is the smallest old save",
         {{k::level_complete, 36}},
         {{k::level_complete_arcade, 1}, {k::modes_unlocked_prompt, 1}}},
        {"35 is a finished campaign", {{k::level_complete, 35}}, untouched},
        {"a current save", {{k::level_complete, 12}}, untouched},
        {"largest stored value",
         {{k::level_complete, int_max}},
         {{k::level_complete_arcade, int_max - 35}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_over();
        given(row.given);
        progress::migrate_old_save();
        expect_ints(row.expected);
    }
}

TEST_F(ProgressTest, OldSaveOfFortyOnTheNextSelectionScreen) {
    given({{k::level_complete, 40}});
    // Migration has to come before the clamp. Clamping first would cut 40 to 34, and the five
    // extra missions would be lost.
    progress::migrate_old_save();
    // Migration has already set both locks to 1, so the two unlock prompts stay silent although 40
    // is past both thresholds.
    EXPECT_EQ(progress::unlock_modes(),
              std::vector<std::string_view>{progress::modes_moved_prompt});
    progress::clamp_completion_counters();
    expect_ints({{k::level_complete, 34},
                 {k::level_complete_arcade, 5},
                 {k::mode_brave_heart_lock, 1},
                 {k::mode_arcade_lock, 1},
                 {k::modes_unlocked_prompt, 2}});

    // The next start of the game finds nothing left to migrate.
    progress::migrate_old_save();
    // The clamp left the campaign counter at 34, below 36, so a second migration neither rewrites
    // the arcade counter nor sets the prompt back to 1.
    expect_ints({{k::level_complete_arcade, 5}, {k::modes_unlocked_prompt, 2}});
}

TEST_F(ProgressTest, TutorialAdvancesByCampaignMissionUntilItsLastStage) {
    struct Row {
        const char* name;
        IntValues given;
        IntValues expected;
    };
    // Each of missions 0, 1 and 2 sets its own stage key without needing the earlier ones, and
    // mission 0 also sets user and Tutorial. Once Tutorial_lvl3 is 1, nothing advances any more,
    // even when mission 0 or 1 is played again.
    const std::vector<Row> rows = {
        {"first mission",
         {{k::level_num, 0}},
         {{k::Tutorial_lvl1, 1},
          {k::user, 1},
          {k::Tutorial, 1},
          {k::Tutorial_lvl2, 0},
          {k::Tutorial_lvl3, 0}}},
        {"second mission",
         {{k::level_num, 1}, {k::Tutorial_lvl1, 1}, {k::user, 1}},
         {{k::Tutorial_lvl2, 1}, {k::Tutorial_lvl3, 0}}},
        {"second mission before the first",
         {{k::level_num, 1}},
         {{k::Tutorial_lvl1, 0},
          {k::user, 0},
          {k::Tutorial, 0},
          {k::Tutorial_lvl2, 1},
          {k::Tutorial_lvl3, 0}}},
        {"third mission",
         {{k::level_num, 2}},
         {{k::Tutorial_lvl1, 0}, {k::Tutorial_lvl2, 0}, {k::Tutorial_lvl3, 1}}},
        {"later missions",
         {{k::level_num, 3}},
         {{k::Tutorial_lvl1, 0},
          {k::user, 0},
          {k::Tutorial, 0},
          {k::Tutorial_lvl2, 0},
          {k::Tutorial_lvl3, 0}}},
        {"campaign key in another mode",
         {{k::level_num, 0}, {k::level_num_arcade, 2}, {k::level_num_brave, 1}},
         {{k::Tutorial_lvl1, 1}, {k::Tutorial_lvl2, 0}, {k::Tutorial_lvl3, 0}}},
        {"frozen: first mission after a re-armed restart",
         {{k::Tutorial_lvl3, 1}, {k::level_num, 0}},
         {{k::Tutorial_lvl1, 0}, {k::user, 0}, {k::Tutorial, 0}}},
        {"frozen: second mission",
         {{k::Tutorial_lvl3, 1}, {k::level_num, 1}},
         {{k::Tutorial_lvl2, 0}}},
        {"frozen: third mission",
         {{k::Tutorial_lvl3, 1}, {k::level_num, 2}},
         {{k::Tutorial_lvl3, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_over();
        given(row.given);
        // Takes no mode: the stage follows level_num alone, whatever the arcade and brave heart
        // selections hold.
        progress::advance_tutorial();
        expect_ints(row.expected);
    }
}

TEST_F(ProgressTest, SelectedMissionIsAlwaysAnIndexIntoItsList) {
    struct Row {
        int mode;
        std::string_view key;
        int32_t stored;
        int expected;
    };
    // Stored values are pulled into the list's range: 35 becomes 34 and -1 becomes 0. Modes -1 and
    // 3 have no list and give 0 even with 3 stored.
    const std::vector<Row> rows = {
        {campaign_mode, k::level_num, 0, 0},
        {campaign_mode, k::level_num, 34, 34},
        {campaign_mode, k::level_num, 35, 34},
        {campaign_mode, k::level_num, -1, 0},
        {campaign_mode, k::level_num, std::numeric_limits<int32_t>::min(), 0},
        {campaign_mode, k::level_num, int_max, 34},
        {arcade_mode, k::level_num_arcade, 13, 13},
        {arcade_mode, k::level_num_arcade, 14, 13},
        {arcade_mode, k::level_num, 9, 0},
        {brave_heart_mode, k::level_num_brave, 6, 6},
        {brave_heart_mode, k::level_num_brave, 7, 6},
        {brave_heart_mode, k::level_num, 3, 0},
        {-1, k::level_num, 3, 0},
        {3, k::level_num, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << row.mode << ", " << row.key << " = " << row.stored);
        start_over();
        // Only this key is written. Rows pairing arcade or brave heart with level_num therefore
        // expect 0, because the mode's own key is unset.
        Prefs::set_int(row.key, row.stored);
        EXPECT_EQ(progress::selected_mission(row.mode), row.expected);
    }
}

TEST_F(ProgressTest, RifleOwnership) {
    struct Row {
        const char* name;
        IntValues given;
        int index;
        bool owned;
    };
    // Index 0 is owned without any key. Indexes 1 to 6 each read their own key, from Gun2 to Gun7,
    // so a stored Gun3 does not make index 1 owned. Indexes 7 and -1 lie outside the catalogue and
    // are never owned, even with a neighbouring rifle bought.
    const std::vector<Row> rows = {
        {"starting rifle", {}, 0, true},
        {"not bought", {}, 1, false},
        {"second rifle", {{k::Gun2, 1}}, 1, true},
        {"last rifle", {{k::Gun7, 1}}, 6, true},
        {"keys are per rifle", {{k::Gun3, 1}}, 1, false},
        {"past the catalogue", {{k::Gun7, 1}}, 7, false},
        {"below the catalogue", {{k::Gun2, 1}}, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_over();
        given(row.given);
        EXPECT_EQ(progress::rifle_owned(row.index), row.owned);
    }
}

TEST_F(ProgressTest, NeverWrittenResultKeyIsNoResult) {
    // Nothing writes this key in the test, so the read gives the default for strings.
    const std::string result = Prefs::get_string(k::level_failed_complete);
    EXPECT_EQ(result, "");
    // Code that compares the result with one of these words must not take an unplayed mission for
    // a finished one.
    for (std::string_view value : {"complete", "failed", "null"})
        EXPECT_NE(result, value);
}

} // namespace
} // namespace veltrane::test
