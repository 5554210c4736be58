/*
 * Drives the level AI through a small scene and checks what a mission's reaction does to a guard,
 * the warning banner, the fire button and the mission result. A test first stores the mission
 * index or mode, then enables the component, which starts the reaction, and then lets game time
 * pass frame by frame. Mission indexes count from zero and reactions from one, so index 3 runs
 * reaction 4. The banner's texts are checked without a scene, through a static function.
 */
#include "game/missions/LevelAIScript.h"

#include "engine/platform/Prefs.h"
#include "game/characters/Behaviour_AI.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class LevelAITest : public MissionFixture {
protected:
    // central() has to run before the last lines, because it creates the `ai` they wire up. Mark,
    // reached as child(0)->child(2) of the banner, starts switched off so that a test can see the
    // script raise it.
    void SetUp() override {
        MissionFixture::SetUp();
        central(1);
        mission = level();
        SceneObject* o = character("Guard", "Criminal");
        guard = o->add_component<Behaviour_AI>();
        guard->can_getscared = guard->can_run = guard->can_shoot = true;
        mission->all_humans = {ref(o)};
        banner = Runtime::create_object("Warning Image");
        SceneObject* first = Runtime::create_object("Frame", banner);
        Runtime::create_object("Icon", first);
        Runtime::create_object("Line", first);
        Runtime::create_object("Mark", first)->set_active(false);
        banner->set_active(false);
        fire = Runtime::create_object("FireButton");
        ai->WarningImage = ref(banner);
        ai->FireButton = ref(fire);
    }
    void switch_on() { ai->set_enabled(true); }

    mission_initial_work* mission = nullptr;
    Behaviour_AI* guard = nullptr;
    SceneObject* banner = nullptr;
    SceneObject* fire = nullptr;
};

TEST_F(LevelAITest, MissOnTheFirstMissionPanicsAndShowsTheBannerHalfASecondLater) {
    Prefs::set_int(keys::level_num, 0);
    switch_on();
    ai->Level1(); // the shot resolution calls it directly
    EXPECT_FALSE(guard->run);
    frames(1);
    EXPECT_EQ(ai->a, 1);
    EXPECT_FALSE(banner->active_self());
    // The check after a single frame shows that the banner does not come at once; this wait
    // carries the clock just past the half second.
    advance(0.55);
    EXPECT_TRUE(banner->active_self());
}

TEST_F(LevelAITest, TheSecondMissionShowsNoBanner) {
    Prefs::set_int(keys::level_num, 1);
    switch_on();
    advance(1);
    EXPECT_FALSE(banner->active_self());
}

TEST_F(LevelAITest, SpottedOnTheFifthMissionFailsTwoSecondsLaterWithDeathAnotherSecondOn) {
    Prefs::set_int(keys::level_num, 4);
    switch_on();
    // Two waits separate the immediate effect, the hidden fire button, from the failure, which
    // must still be absent here and present two seconds later.
    advance(0.05);
    EXPECT_FALSE(fire->active_self());
    EXPECT_EQ(stat->result(), GameStat::Result::None);
    advance(2);
    EXPECT_TRUE(banner->child(0)->child(2)->active_self());
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
    EXPECT_EQ(*stat->failure_reason(5), "You are dead");
}

TEST_F(LevelAITest, AfterTheDecisiveShotOnlyTheBannerShows) {
    Prefs::set_int(keys::level_num, 4);
    // With this value at 1, the mission index of the previous test leaves the fire button on and
    // records no failure within three seconds.
    Gun::dummyVar = 1;
    switch_on();
    advance(3);
    EXPECT_TRUE(fire->active_self());
    EXPECT_TRUE(banner->active_self());
    EXPECT_EQ(stat->result(), GameStat::Result::None);
}

TEST_F(LevelAITest, ReactionNineForgivesAKillOfTheLastTargetInTime) {
    Prefs::set_int(keys::level_num, 8);
    switch_on();
    advance(1);
    // Index 8 is reaction nine. The value changes one second in, and the six seconds after it give
    // a failure time to appear if one were coming.
    Gun::Var1 = 4;
    advance(6);
    EXPECT_EQ(stat->result(), GameStat::Result::None);
}

TEST_F(LevelAITest, ArcadeSwitchesOnWithoutAnyReaction) {
    MyLevelSelection::game_mode_number = 1;
    switch_on();
    advance(1);
    EXPECT_EQ(ai->a, 0);
    EXPECT_FALSE(banner->active_self());
    EXPECT_FALSE(guard->run);
}

TEST_F(LevelAITest, OnlyTheFirstSwitchOnReacts) {
    Prefs::set_int(keys::level_num, 3); // reaction 4: run
    switch_on();
    advance(0.05);
    EXPECT_TRUE(guard->run);
    // Clears the run flag that the first reaction set. Without this the last check would fail even
    // if the second switch-on did nothing.
    guard->idle_fun();
    ai->set_enabled(false);
    switch_on();
    advance(1);
    EXPECT_FALSE(guard->run);
}

TEST(LevelAIBanner, TextsAndColoursByReaction) {
    struct Row {
        int number;
        bool brave;
        std::string_view text;
        bool red;
    };
    // Texts are compared to the letter: 5 and 28 differ in one capital. Row 17 has a text that is
    // not red, and an empty text goes with red being false.
    const Row rows[] = {
        {5, false, "You are Spotted", true},
        {6, false, "Lady is Killed", true},
        {17, false, "Target is going away", false},
        {19, false, "Try shooting the target", true},
        {28, false, "You Are Spotted", true},
        {30, false, "Target is aware of your Presence", true},
        {4, false, "", false},
        {1, true, "You are Spotted", true},
        {2, true, "", false},
    };
    for (const Row& r : rows) {
        const LevelAIScript::Banner b = LevelAIScript::banner_for(r.number, r.brave);
        EXPECT_EQ(b.text, r.text) << r.number;
        EXPECT_EQ(b.red, r.red) << r.number;
    }
}

} // namespace
} // namespace veltrane::test
