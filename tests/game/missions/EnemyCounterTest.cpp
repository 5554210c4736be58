/*
 * Checks how a mission gets its result: the number of targets set for a mode and level, hit points
 * that fall to zero or below, and the success or failure that stat then holds. The mission tests
 * call central(n) for a counter with n targets, and level() where a rule matters, then change hp
 * and let frames pass. The rule cases start at zero targets, so their single frame runs the check
 * straight away. Preferences and Gun's static counters carry the shared state, so a test fills
 * them in before the frame that judges them.
 */
#include "game/missions/EnemyCounter.h"

#include "engine/platform/Prefs.h"
#include "game/characters/damage_manager_2.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

TEST(EnemyCounterTable, TargetCountsByModeAndLevel) {
    struct Row {
        int mode, level, count;
    };
    // The rows straddle the ends of the table: mode 0 has a count at level 34 but gives -1 at 35,
    // mode 1 changes between 13 and 14, and mode 2 between 6 and 7. A negative level and mode 3
    // also give -1, which means that no count is set.
    const Row rows[] = {
        {0, 0, 1},  {0, 4, 3},  {0, 12, 3},  {0, 28, 5},  {0, 34, 4}, {0, 18, 1}, {0, 19, 1},
        {0, 21, 1}, {0, 22, 1}, {0, 35, -1}, {0, -1, -1}, // the scene's value
        {1, 5, 8},  {1, 13, 6}, {1, 14, -1}, {2, 0, 4},   {2, 6, 1},  {2, 7, -1}, {3, 0, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EnemyCounter::target_count(r.mode, r.level), r.count)
            << "mode " << r.mode << " level " << r.level;
}

class CompletionCheckTest : public MissionFixture {};

// A table answer of -1 leaves the placed TotalEnemies alone, while a real count replaces it: level
// 35 keeps 7, but level 4 turns the same 7 into 3. The level is stored before each copy is made,
// and no frame runs before the reading, so the count is settled during instantiation.
TEST_F(CompletionCheckTest, EditorCountStandsWhereTheTableHasNone) {
    SceneObject* placed = Runtime::create_object("Dorvan Script");
    placed->add_component<EnemyCounter>()->TotalEnemies = 7; // as the scene file sets it
    Prefs::set_int(keys::level_num, 35); // past the table: every mission now names its count
    EXPECT_EQ(Runtime::instantiate(*placed)->get_component<EnemyCounter>()->TotalEnemies, 7);
    Prefs::set_int(keys::level_num, 4);
    const EnemyCounter* fourth = Runtime::instantiate(*placed)->get_component<EnemyCounter>();
    EXPECT_EQ(fourth->TotalEnemies, 3);
    EXPECT_EQ(fourth->a, 3);
}

TEST_F(CompletionCheckTest, EachTargetCountsOnceAndTheLastReportsSuccessOnce) {
    Prefs::set_int(keys::tutorial_level, 1);
    central(3);
    level();
    SceneObject* targets[3];
    for (int i = 0; i < 3; ++i) {
        targets[i] = character("Target" + std::to_string(i), "Criminal");
        targets[i]->add_component<DecreaseCounter>();
    }
    // A frame passes with all three alive, so the drops counted below come from the hp changes
    // alone.
    frames(1);
    // Both -1 and 0 count as dead, so the limit is zero or below, not strictly below.
    targets[0]->get_component<DamageRecord>()->hp = -1;
    targets[1]->get_component<DamageRecord>()->hp = 0;
    // The second frame sees the same two dead targets again. Counting them twice would take the
    // total below the expected 3 - 2 = 1.
    frames(2);
    EXPECT_EQ(counter->TotalEnemies, 1);
    EXPECT_EQ(stat->result(), GameStat::Result::None);

    targets[2]->get_component<DamageRecord>()->hp = -101;
    frames(1);
    EXPECT_EQ(counter->TotalEnemies, 0);
    // The flag drops once the check has run, which goes with the single report.
    EXPECT_FALSE(counter->flag);
    EXPECT_EQ(stat->result(), GameStat::Result::Success);
    EXPECT_EQ(stat->a, 1);
    frames(5); // further frames (and further damage) change nothing
    EXPECT_EQ(counter->TotalEnemies, 0);
}

TEST_F(CompletionCheckTest, ATargetTakenOutOfPlayAtDeathIsStillCounted) {
    central(1);
    SceneObject* target = character<damage_manager_2>("Target", "Criminal");
    target->add_component<DecreaseCounter>();
    frames(1);
    // The record deactivates its character in the frame it dies, whichever runs first.
    target->get_component<DamageRecord>()->hp = 0;
    // No frame runs between this call and the expectation, so the count must drop during
    // deactivation itself. Leaving it to the target's next update would keep it at 1.
    target->set_active(false);
    EXPECT_EQ(counter->TotalEnemies, 0);
}

// The tutorial marks depend on the targets running out, not on the verdict: all three keys become
// 1 although the head shot rule ends in Failure.
TEST_F(CompletionCheckTest, TutorialMarksAreWrittenEvenWhenTheRuleFails) {
    central(1);
    mission_initial_work* rules = level();
    rules->headshot = true;
    rules->head_shot_range = 1; // no head shot was made
    SceneObject* target = character("Target", "Criminal");
    target->add_component<DecreaseCounter>();
    frames(1);
    target->get_component<DamageRecord>()->hp = 0;
    frames(1);
    EXPECT_EQ(Prefs::get_int(keys::Tutorial_lvl1), 1);
    EXPECT_EQ(Prefs::get_int(keys::user), 1);
    EXPECT_EQ(Prefs::get_int(keys::Tutorial), 1);
    // A rule unmet at the check fails rather than leaving the mission without a panel.
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
}

// One row of the rule table. The two function pointers take lambdas without captures, so a case
// can reach only its argument and static state such as Gun's counters.
struct RuleCase {
    const char* name;
    void (*rules)(mission_initial_work&);
    void (*shots)();
    int total_score;
    GameStat::Result expected;
};

// MissionFixture is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RuleEvaluationTest : public MissionFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleEvaluationTest, TheOneCheckAtZeroTargets) {
    const RuleCase& c = GetParam();
    // With no targets to wait for, the first frame makes the check, so rules, shots and
    // preferences must all be in place before it.
    central(0);
    mission_initial_work* rules = level();
    c.rules(*rules);
    c.shots();
    Prefs::set_int(keys::total_score, c.total_score);
    // Stored for all cases, but it decides just the specific person ones: "Boss Head" equals the
    // name in the rule and passes, "Other Head" does not.
    Prefs::set_string(keys::person, "Boss Head");
    frames(1);
    EXPECT_EQ(stat->result(), c.expected);
    EXPECT_FALSE(counter->flag);
}

// The lambda at the end turns each name into part of the test's name, so names must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleEvaluationTest,
    ::testing::Values(
        RuleCase{"NoRule", [](mission_initial_work&) {}, [] {}, 0, GameStat::Result::Success},
        RuleCase{"BudgetOnlyIsNoCompletionRule",
                 [](mission_initial_work& r) { r.bullet_check = true; }, [] {}, 0,
                 GameStat::Result::Success},
        RuleCase{"ScoreMet",
                 [](mission_initial_work& r) {
                     // The required score itself is enough: 700 against 700 passes, while 699 in
                     // the next case fails.
                     r.score_based_level_check = true, r.score_required_val = 700;
                 },
                 [] {}, 700, GameStat::Result::Success},
        RuleCase{"ScoreShort",
                 [](mission_initial_work& r) {
                     r.score_based_level_check = true, r.score_required_val = 700;
                 },
                 [] {}, 699, GameStat::Result::Failure},
        RuleCase{
            "HeadshotAndRunningExact",
            [](mission_initial_work& r) {
                r.headshot = r.running_killing = true;
                r.head_shot_range = 2;
                r.running_killing_number = 1;
            },
            [] { Gun::HeadshotCounter = 2, Gun::running_killing_counter = 1, Gun::Active = false; },
            0, GameStat::Result::Success},
        RuleCase{
            "HeadshotAndRunningTooMany",
            [](mission_initial_work& r) {
                // Together with the running rule, head shots must match exactly, so 3 against 2
                // fails. On its own the head shot rule accepts 3 against 2, as HeadshotsReached
                // shows.
                r.headshot = r.running_killing = true;
                r.head_shot_range = 2;
                r.running_killing_number = 1;
            },
            [] { Gun::HeadshotCounter = 3, Gun::running_killing_counter = 1, Gun::Active = false; },
            0, GameStat::Result::Failure},
        RuleCase{"SpecificPersonHit",
                 [](mission_initial_work& r) {
                     r.headshot = r.head_shot_char_specfic = true;
                     r.head_shot_char_name = "Boss Head";
                 },
                 [] {}, 0, GameStat::Result::Success},
        RuleCase{"SpecificPersonMissed",
                 [](mission_initial_work& r) {
                     r.headshot = r.head_shot_char_specfic = true;
                     r.head_shot_char_name = "Other Head";
                 },
                 [] {}, 0, GameStat::Result::Failure},
        RuleCase{"HeadshotsReached",
                 [](mission_initial_work& r) { r.headshot = true, r.head_shot_range = 2; },
                 [] { Gun::HeadshotCounter = 3; }, 0, GameStat::Result::Success},
        RuleCase{
            "RunningWhileRifleStillActive",
            [](mission_initial_work& r) { r.running_killing = true, r.running_killing_number = 1; },
            [] { Gun::running_killing_counter = 1; }, 0, GameStat::Result::Failure},
        RuleCase{
            "RunningMet",
            [](mission_initial_work& r) { r.running_killing = true, r.running_killing_number = 1; },
            [] { Gun::running_killing_counter = 1, Gun::Active = false; }, 0,
            GameStat::Result::Success},
        RuleCase{"SpecialEndingReportsNothingItself",
                 [](mission_initial_work& r) { r.special_ending_bool = true; }, [] {}, 0,
                 GameStat::Result::None}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(CompletionCheckTest, ScoreMissionWinsWhileTargetsRemain) {
    central(2);
    mission_initial_work* rules = level();
    rules->score_based_level_check = true;
    rules->score_required_val = 300;
    // One character for a count of two: the total stops at 1, so the success can come only from
    // the score.
    SceneObject* target = character("Target", "Criminal");
    target->add_component<DecreaseCounter>();
    frames(1);
    // The score is stored before the kill, so the frame that counts the target already finds 300
    // against the required 300.
    Prefs::set_int(keys::total_score, 300);
    target->get_component<DamageRecord>()->hp = 0;
    frames(1);
    EXPECT_EQ(counter->TotalEnemies, 1);
    EXPECT_TRUE(DecreaseCounter::score_complete_check);
    EXPECT_EQ(stat->result(), GameStat::Result::Success);
}

TEST_F(CompletionCheckTest, AnInnocentsDeathFailsOnceAndClosesTheTutorialHint) {
    // The one target is never killed, so the failure comes from the innocent and not from a
    // completed count.
    central(1);
    SceneObject* panels = Runtime::create_object("Canvas Of Panels");
    Runtime::create_object("First", panels);
    SceneObject* second = Runtime::create_object("Second", panels);
    SceneObject* innocent = character("Lady", "floor1");
    auto* watch = innocent->add_component<FailDueToInnocentKill>();
    frames(1);
    EXPECT_TRUE(watch->flag);
    innocent->get_component<DamageRecord>()->hp = 0;
    frames(1);
    EXPECT_FALSE(watch->flag);
    EXPECT_FALSE(second->active_self());
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
    EXPECT_TRUE(stat->flag_fail);
    EXPECT_FALSE(Gun::Active);
}

} // namespace
} // namespace veltrane::test
