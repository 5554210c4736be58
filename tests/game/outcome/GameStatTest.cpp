/*
 * Checks the end of a mission: which result is recorded, which panel appears and when, what is
 * saved, and what is paid. Failure and success entries on the outcome controller record the first
 * result and start delayed displays, so a test calls an entry, lets game time pass and looks at
 * the panels. Progress lies in the in-memory store and survives a rebuilt result screen, which
 * lets a test play several missions in a row. The reward tests add the score row, which pays when
 * it becomes active.
 */
#include "game/outcome/GameStat.h"

#include "engine/core/DeveloperOverrides.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/outcome/CompleteMissionAnimatedScore.h"
#include "game/services/Links.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace veltrane::test {
namespace {

class OutcomeTest : public MissionFixture {
protected:
    // fresh() also serves as the first build, when `stat` and the panels are still null and there
    // is nothing to destroy.
    void SetUp() override {
        MissionFixture::SetUp();
        fresh();
    }
    // A new result screen in the same scene, as the next mission load would bring.
    void fresh() {
        // Removes the old controller and panels but leaves the progress store and static values
        // such as the game mode alone. Counts therefore carry over from one call to the next, and
        // a test that needs another mode has to set it itself.
        if (stat) Runtime::destroy(&stat->object());
        for (SceneObject* o : {fail_panel, complete_panel, skip_panel, rate_panel})
            if (o) Runtime::destroy(o);
        // Destruction takes effect with the frame, so the old controller is gone before central()
        // adds a new one.
        frames(1);
        central(1);
        // The inner assignment keeps a plain pointer for the checks while the controller gets a
        // reference to the same object.
        stat->FailPanel = ref(fail_panel = Runtime::create_object("FailPanel"));
        stat->CompletePanel = ref(complete_panel = Runtime::create_object("CompletePanel"));
        stat->skip_level_panel = ref(skip_panel = Runtime::create_object("skip_level_panel"));
        stat->RateUsPanel = ref(rate_panel = Runtime::create_object("RateUsPanel"));
        for (SceneObject* o : {fail_panel, complete_panel, skip_panel, rate_panel})
            o->set_active(false);
        // Switched on so that a result which turns the weapon off can be noticed.
        Gun::Active = true;
        frames(1);
    }
    SceneObject *fail_panel = nullptr, *complete_panel = nullptr, *skip_panel = nullptr,
                *rate_panel = nullptr;
};

TEST_F(OutcomeTest, FailureEntriesShowTheirPanelAfterTheirDelay) {
    struct Row {
        const char* entry;
        double delay;
    };
    // Entry names are given as text because they are called by name; a renamed method would
    // compile and fail at the call. Each delay is in seconds.
    const Row rows[] = {{"FailFun", 4},  {"FailFun1", 1},   {"FailFun2", 3},  {"FailFun2_new", 3},
                        {"FailFun3", 1}, {"FailFun4", 0.1}, {"FailFun5", 0.1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        fresh();
        ASSERT_TRUE(Runtime::call(*stat, r.entry)); // as a level script's call by name does
        // The result and the weapon change at once; only the panel waits.
        EXPECT_TRUE(stat->flag_fail);
        EXPECT_FALSE(Gun::Active);
        // Stops 0.05 s short of the delay, and the next step ends 0.05 s past it. For FailFun4
        // that means looking at 0.05 and 0.15 s.
        advance(r.delay - 0.05);
        EXPECT_FALSE(fail_panel->active_self());
        advance(0.1);
        EXPECT_TRUE(fail_panel->active_self());
    }
}

TEST_F(OutcomeTest, TheFirstResultWins) {
    stat->FailFun3();
    stat->CompleteFun(); // a decisive shot after the failure: no win
    // Two signs that the success was dropped entirely: `a` is untouched, and the count of wins
    // below is still zero after three seconds.
    EXPECT_EQ(stat->a, 0);
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
    advance(3);
    EXPECT_FALSE(complete_panel->active_self());
    EXPECT_EQ(Prefs::get_int(keys::tutorial_level), 0);
}

TEST_F(OutcomeTest, FailuresAfterASuccessChangeNothing) {
    Prefs::set_int(keys::user, 1);
    stat->CompleteFun();
    stat->FailFun2();
    stat->FailFun();
    EXPECT_FALSE(stat->flag_fail);
    // Five seconds outlast the longest failure delay in the table above, 4 s, so a failure panel
    // still on its way would be seen.
    advance(5);
    EXPECT_TRUE(complete_panel->active_self());
    EXPECT_FALSE(fail_panel->active_self());
    EXPECT_FALSE(skip_panel->active_self());
}

TEST_F(OutcomeTest, SuccessUnlocksOnlyFromTheSecondWinAndOnlyAtTheFrontier) {
    Prefs::set_int(keys::level_num, 3);
    Prefs::set_int(keys::level_complete, 3);
    stat->CompleteFun();
    // The first win counts itself, 0 to 1, but opens no mission even though the player stands at
    // the frontier.
    EXPECT_EQ(Prefs::get_int(keys::tutorial_level), 1);
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 3);

    fresh();
    // Second win: the mission played, 3, equals the stored frontier, 3, so the frontier moves to
    // 4.
    stat->CompleteFun();
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 4);

    fresh();
    // Now 3 is behind 4. Replaying an old mission must not push the frontier any further.
    stat->CompleteFun(); // level 3 again, the frontier is now 4
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 4);
}

TEST_F(OutcomeTest, RatePromptOnTheFifthAndTenthCountedSuccess) {
    std::vector<int> shown_at;
    for (int win = 1; win <= 12; ++win) {
        fresh();
        stat->CompleteFun();
        // Long enough for the prompt to appear. Each pass builds new panels that start switched
        // off, so a prompt from an earlier win is not counted twice.
        advance(3.1);
        if (rate_panel->active_self()) shown_at.push_back(win);
    }
    EXPECT_EQ(shown_at, (std::vector<int>{5, 10}));
    // Counts the prompts shown, not the wins: two after twelve wins.
    EXPECT_EQ(Prefs::get_int(keys::FirstRate), 2);
}

TEST_F(OutcomeTest, SkipOfferConditions) {
    struct Row {
        int mode, level, counter, user;
        bool offered;
    };
    // An offer needs a mission at the frontier, an index no greater than 34 in the campaign, 13 in
    // arcade or 6 in brave heart, and the `user` key set. The refused rows miss one of these each:
    // 35 is past the campaign's limit, and the last row differs from the first in `user` alone.
    const Row rows[] = {
        {0, 2, 2, 1, true},   {0, 2, 5, 1, false}, // an older mission
        {0, 34, 34, 1, true}, {0, 35, 35, 1, false}, {1, 13, 13, 1, true}, {1, 14, 14, 1, false},
        {2, 6, 6, 1, true},   {2, 7, 7, 1, false},   {0, 2, 2, 0, false},
    };
    for (const Row& r : rows) {
        MyLevelSelection::game_mode_number = r.mode;
        // Both the level and its counter are kept under separate keys for each mode. The two
        // choices must agree, or the row would compare the progress of different modes.
        const std::string_view level = r.mode == 0   ? keys::level_num
                                       : r.mode == 1 ? keys::level_num_arcade
                                                     : keys::level_num_brave;
        const std::string_view counter_key = r.mode == 0   ? keys::level_complete
                                             : r.mode == 1 ? keys::level_complete_arcade
                                                           : keys::level_complete_brave;
        Prefs::set_int(level, r.level);
        Prefs::set_int(counter_key, r.counter);
        Prefs::set_int(keys::user, r.user);
        // Set in each pass so that the answer depends on the row alone.
        GameStat::skip_level_val = 1;
        EXPECT_EQ(GameStat::skip_offered(), r.offered) << r.mode << " " << r.level;
    }
}

TEST_F(OutcomeTest, TheSkipOfferIsFreeUpToTheFourthCampaignMission) {
    Prefs::set_int(keys::user, 1);
    SceneObject* mark = Runtime::create_object("skip_btn_ad_img");
    stat->skip_btn_ad_img = ref(mark);
    // Indexes count from zero, so the free range ends at 3. Level 2 lies inside it and hides the
    // advertising mark; level 4 lies outside and keeps it.
    for (int level : {2, 4}) {
        fresh();
        // fresh() has replaced the controller, so the mark has to be linked again; the mark itself
        // is not among the objects that fresh() destroys.
        stat->skip_btn_ad_img = ref(mark);
        mark->set_active(true);
        Prefs::set_int(keys::level_num, level);
        Prefs::set_int(keys::level_complete, level);
        stat->MyFun2();
        EXPECT_TRUE(skip_panel->active_self()) << level;
        EXPECT_EQ(mark->active_self(), level > 3) << level;
        // Hidden by hand, so that a second offer in the same scene would show up as the panel
        // coming back.
        skip_panel->set_active(false);
        stat->MyFun2(); // once per scene
        EXPECT_FALSE(skip_panel->active_self());
    }
}

TEST_F(OutcomeTest, ReasonLines) {
    struct Row {
        int mode, step, level_num, mode_level;
        const char* reason; // null: the line stays
    };
    // Two entries make index 1 the last valid one. Index 5 falls outside and has to give the
    // general line instead of reading past the end.
    stat->fail_reason_statements_arcade = {"a0", "a1"};
    // `step` picks the kind of failure and `mode_level` the mission within arcade or brave heart.
    // For step 4 the arcade rows keep mode_level 5 and change level_num from 5 to 4, which changes
    // the line, so the campaign key is what counts there.
    const Row rows[] = {
        {0, 2, 7, 0, "You Killed an innocent."},
        {1, 2, 0, 1, "a1"},
        {1, 2, 0, 5, "You Killed an innocent."}, // outside the list
        {0, 3, 0, 0, "Out of Bullets"},
        {1, 4, 5, 5, "Hostage is killed by the gangster."},
        {1, 4, 4, 5, "You lost your Target"}, // the campaign key decides
        {0, 4, 13, 0, "ATM System is hacked."},
        {0, 4, 14, 0, "Target is out of range of your gun, Please Upgrade Your Gun Muzzle."},
        {2, 4, 0, 2, "Enemy has reached the plane"},
        {2, 4, 0, 3, nullptr},
        {0, 5, 0, 0, "You are dead"},
        {0, 6, 0, 0, "Hostages are killed by the terrorists."},
        {0, 7, 0, 0, "you are dead meat."},
    };
    for (const Row& r : rows) {
        MyLevelSelection::game_mode_number = r.mode;
        Prefs::set_int(keys::level_num, r.level_num);
        // The keys of modes not in use are set to 0, so a value left by an earlier row cannot
        // reach this one.
        Prefs::set_int(keys::level_num_arcade, r.mode == 1 ? r.mode_level : 0);
        Prefs::set_int(keys::level_num_brave, r.mode == 2 ? r.mode_level : 0);
        const std::optional<std::string> reason = stat->failure_reason(r.step);
        // A null reason expects no value at all, which is different from an empty text: the caller
        // then leaves the line on the screen as it was.
        if (r.reason)
            EXPECT_EQ(reason, std::string(r.reason)) << r.mode << "/" << r.step;
        else
            EXPECT_FALSE(reason.has_value());
    }
}

// An arcade mission with a story of its own names the line of its lost goal; the others keep
// the campaign key's.
TEST_F(OutcomeTest, AnArcadeMissionNamesItsOwnLostTargetLine) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("veltrane-reasons-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    // The first arcade mission has a line of its own and the second has none, so both the override
    // and the fallback can be seen with one table.
    const std::pair<const char*, const char*> files[] = {
        {"campaign/00.json",
         R"({"authored": false, "objective": "Go", "lost_target_reason": "C"})"},
        {"arcade/00.json",
         R"({"authored": false, "objective": "Go", "lost_target_reason": "Boom"})"},
        {"arcade/01.json", R"({"authored": false, "objective": "Go"})"},
        {"brave/00.json", R"({"authored": false, "objective": "Go"})"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
    DeveloperOverrides::mission_table_folder = dir.string();
    struct Row {
        int mode, mode_level;
        const char* reason;
    };
    // Index 0 gives its own "Boom". Index 1 exists without a line and index 7 does not exist at
    // all; both fall back to the line of campaign mission 0, "C", as does the campaign itself.
    const Row rows[] = {{1, 0, "Boom"}, {1, 1, "C"}, {1, 7, "C"}, {0, 0, "C"}};
    for (const Row& r : rows) {
        MyLevelSelection::game_mode_number = r.mode;
        Prefs::set_int(keys::level_num, 0);
        Prefs::set_int(keys::level_num_arcade, r.mode_level);
        EXPECT_EQ(stat->failure_reason(4), std::string(r.reason)) << r.mode << "/" << r.mode_level;
    }
    // The checks above are EXPECTs, which do not leave the test on a mismatch, so this cleanup is
    // still reached and later tests do not look for the deleted folder.
    DeveloperOverrides::mission_table_folder.clear();
    fs::remove_all(dir);
}

TEST_F(OutcomeTest, TheDisplaysWriteTheirLinesAndRaiseThePanels) {
    SceneObject* canvas_object = Runtime::create_object("Canvas Of Panels");
    auto* canvas = canvas_object->add_component<Canvas>();
    stat->CanvasOfPanel = ref(canvas_object);
    stat->FailReason = ref(Runtime::create_object("Reason")->add_component<Text>());
    stat->FailFun1();
    // FailFun1 shows its panel after one second, so 1.05 s is just past it. By then the line is
    // written and the canvas has been raised to 101, in front of canvases with a lower order.
    advance(1.05);
    EXPECT_EQ(stat->FailReason->text, "Out of Bullets");
    EXPECT_EQ(canvas->sorting_order, 101);
    stat->ResumeFun();
    EXPECT_EQ(canvas->sorting_order, 0);
}

TEST_F(OutcomeTest, EachResultShowsTheImageItPicksUnlessItsLinkIsEmptyOrMissing) {
    std::string error;
    ASSERT_TRUE(Links::load_text(
        R"({"links": {"promo_a": "https://example.com/a", "promo_b": ""}})", "links.json", error))
        << error;
    // An uncommon colour, shared by both images, so a slot that has it must have copied it from a
    // picked image.
    const Color tint{0.1f, 0.2f, 0.3f, 1};
    auto image = [&](const char* name) {
        SceneObject* o = Runtime::create_object(name);
        o->add_component<Image>()->color = tint;
        return Ref<SceneObject>(o);
    };
    struct Case {
        const char* links[2];
        bool shown;
    };
    // Both entries of a case use the same link, so the outcome is the same whichever image is
    // picked. The three cases are a link with an address, a link known but empty, and a link that
    // is not in the list.
    for (const Case& c : {Case{{"promo_a", "promo_a"}, true}, Case{{"promo_b", "promo_b"}, false},
                          Case{{"promo_c", "promo_c"}, false}}) {
        SCOPED_TRACE(c.links[0]);
        fresh();
        stat->cross_promo_banner_imgs = {image("A"), image("B")};
        stat->ban_promo_links = {c.links[0], c.links[1]};
        SceneObject* slot = Runtime::create_object("Slot");
        slot->add_component<Image>();
        slot->set_active(false);
        stat->cross_promo_banner_show_img = ref(slot);
        stat->CompleteFun();
        EXPECT_EQ(slot->active_self(), c.shown);
        // Holds in all three cases: the look is copied to the slot even when the slot then stays
        // hidden.
        EXPECT_EQ(slot->get_component<Image>()->color, tint) << "the picked image's look";
    }
    // The link list is process-wide, so the one loaded here is dropped before other tests run.
    Links::reset();
}

TEST_F(OutcomeTest, TheFirstSuccessSendsTheTutorialEventAndLaterOnesTheMissionNumber) {
    // The event log is shared by the whole process; clearing it makes the counts below start at
    // zero.
    Analytics::reset();
    stat->CompleteText = ref(Runtime::create_object("Headline")->add_component<Text>());
    Prefs::set_int(keys::level_num, 4);
    stat->CompleteFun();
    EXPECT_EQ(stat->CompleteText->text, "YOU SAVED THE CITY");
    advance(2.05);
    EXPECT_EQ(Analytics::count("Level_tutorial_complete_v56", "complete", 1), 1);
    // The first win is reported as the tutorial whatever mission was played, so the event for
    // index 4, which would carry the number 5, must be missing.
    EXPECT_EQ(Analytics::count("Level_Complete_5_v56_campaign"), 0);

    fresh();
    MyLevelSelection::game_mode_number = 1;
    Prefs::set_int(keys::level_num_arcade, 11);
    stat->CompleteFun();
    advance(2.05);
    // Index 11 is reported as 12, both in the event's name and in its value, and with the name of
    // the mode.
    EXPECT_EQ(Analytics::count("Level_Complete_12_v56_arcade", "level_index", 12), 1);
    Analytics::reset();
}

TEST(OutcomeHeadline, ByCampaignKey) {
    EXPECT_EQ(GameStat::success_headline(0), "CONGRATS!");
    EXPECT_EQ(GameStat::success_headline(30), "GOOD JOB!");
    EXPECT_EQ(GameStat::success_headline(22), "BOMB DEFUSED!");
    EXPECT_EQ(GameStat::success_headline(5), "IS IT LOVE?");
    // An index without a headline of its own gives no value, not an empty text.
    EXPECT_FALSE(GameStat::success_headline(31).has_value());
}

class RewardTest : public OutcomeTest {
protected:
    // The row stays inactive until the test activates it, because the rewards and other fields
    // have to be in place before the component starts and pays.
    CompleteMissionAnimatedScore* score_panel(std::vector<int> rewards) {
        SceneObject* row = Runtime::create_object("Rewards");
        row->set_active(false);
        auto* score = row->add_component<CompleteMissionAnimatedScore>();
        score->LevelRewards = std::move(rewards);
        return score;
    }
};

TEST_F(RewardTest, PaysMissionBodyAndHeadRewardsAtOnceAndShowsDouble) {
    Prefs::set_int(keys::level_num, 1);
    Prefs::set_int(keys::body_shot_score, 200);
    Prefs::set_int(keys::head_shot_score, 200);
    Prefs::set_int(keys::coins, 1000);
    // Index 1 picks 150. With 200 for body shots and 200 for head shots the total is 550, and 1000
    // coins become 1550.
    CompleteMissionAnimatedScore* score = score_panel({100, 150});
    score->object().set_active(true);
    frames(1);
    EXPECT_EQ(score->Reward1, 150);
    EXPECT_EQ(score->TotalReward, 550);
    EXPECT_EQ(score->doubled_reward_counter, 1100);
    EXPECT_EQ(Prefs::get_int(keys::coins), 1550);

    // The doubled amount, 1100, is for display. What the button adds is the second half, another
    // 550, giving 2100; the repeated call must leave it there.
    stat->AddCoinsToReward();
    stat->AddCoinsToReward(); // a second tap pays nothing more
    EXPECT_EQ(Prefs::get_int(keys::coins), 2100);
}

TEST_F(RewardTest, CoinsStopAtTheLargestCount) {
    Prefs::set_int(keys::level_num, 9); // past the list: no mission reward
    Prefs::set_int(keys::head_shot_score, 400);
    // Only 100 below the limit, while 400 is due. A plain int addition would overflow, so the sum
    // has to be held at the maximum; TotalReward still shows the full 400.
    Prefs::set_int(keys::coins, std::numeric_limits<int32_t>::max() - 100);
    CompleteMissionAnimatedScore* score = score_panel({100});
    score->object().set_active(true);
    frames(1);
    EXPECT_EQ(score->TotalReward, 400);
    EXPECT_EQ(Prefs::get_int(keys::coins), std::numeric_limits<int32_t>::max());
}

TEST_F(RewardTest, RestartButtonOnlyFromTheSecondSuccess) {
    CompleteMissionAnimatedScore* score = score_panel({});
    score->Glow = ref(Runtime::create_object("Glow"));
    score->Glow->set_active(false);
    score->object().set_active(true);
    frames(1);
    // The glow comes about two and a half seconds after activation: off at 2.4, on by 2.6. The
    // restart count starts at zero in the new store and ends at 1.
    advance(2.4);
    EXPECT_FALSE(score->Glow->active_self());
    advance(0.2);
    EXPECT_TRUE(score->Glow->active_self());
    EXPECT_EQ(Prefs::get_int(keys::tutorial_level_restart_btn), 1);
}

} // namespace
} // namespace veltrane::test
