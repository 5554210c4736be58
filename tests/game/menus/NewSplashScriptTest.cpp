/*
 * Runs the splash from a chosen set of stored values and checks where it sends the player. Its
 * start puts the time scale and first sound settings right; at two seconds it decides the route,
 * repairs old progress and shows its panels, and at three seconds it starts the load. Values
 * therefore have to be stored before the first frame, and the tests stop the clock just before or
 * after these moments. The route is read from _scene_index, the preferences, the analytics events
 * and the scene that ends up active.
 */
#include "game/menus/NewSplashScript.h"

#include "engine/core/SceneObject.h"
#include "game/state/Keys.h"
#include "tests/game/menus/MenusFixture.h"

namespace veltrane::test {
namespace {

using Ints = std::vector<std::pair<std::string_view, int32_t>>;

// The splash with its two panels hidden, as the scene has it.
class Splash : public MenusFixture {
protected:
    // The panels are hidden before the splash runs, so finding them active later means that the
    // splash showed them.
    void SetUp() override {
        MenusFixture::SetUp();
        bg = Runtime::create_object("bg_panel");
        loading = Runtime::create_object("loading_panel");
        bg->set_active(false);
        loading->set_active(false);
        splash = Runtime::create_object("Splash")->add_component<NewSplashScript>();
        splash->bg_panel = ref(bg);
        splash->loading_panel = ref(loading);
    }
    // The store has to be replaced between the two calls: TearDown detaches the preferences from
    // the old one, and SetUp attaches whatever store the member holds. Without the new store a
    // case would inherit the values of the one before.
    void start_over() {
        TearDown();
        store = PrefsStore::open_in_memory();
        SetUp();
    }
    // Stores the values directly; call it before the first frame, because the splash reads them
    // once it runs.
    static void given(const Ints& values) {
        for (const auto& [key, value] : values)
            Prefs::set_int(key, value);
    }

    SceneObject* bg = nullptr;
    SceneObject* loading = nullptr;
    NewSplashScript* splash = nullptr;
};

TEST_F(Splash, AFreshInstallGetsItsSoundTheStartEventAndTheFirstMissionOnTime) {
    // The delays count in game time, so a scale left at 0.3 would stretch two seconds to more than
    // six.
    Time::time_scale = 0.3f; // left over from a slowed scene
    frames(1);
    EXPECT_FLOAT_EQ(Time::time_scale, 1.0f);
    EXPECT_FLOAT_EQ(Prefs::get_float(keys::music), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::get_float(keys::sound), 1.0f);
    EXPECT_EQ(Prefs::get_int(keys::sounds_firsttime), 1);
    EXPECT_EQ(Analytics::events(), (std::vector<AnalyticsEvent>{{"game_start", "start", 1}}));

    // Together with the first frame this reaches about 1.97 s, and the next run about 2.07 s, on
    // either side of the moment when the route is chosen.
    run_for(1.95);
    EXPECT_FALSE(bg->active_self());
    EXPECT_FALSE(loading->active_self());
    run_for(0.1);
    EXPECT_TRUE(bg->active_self());
    EXPECT_TRUE(loading->active_self());
    EXPECT_EQ(splash->_scene_index, 3);
    EXPECT_EQ(Analytics::count("Level_tutorial_start_v56", "start", 1), 1);
    // Choosing the route and showing the panels does not start the load yet; that follows a second
    // later.
    EXPECT_TRUE(builds.empty());

    run_for(1.0);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].name, "MyLevelsairport");
    // The tolerance is one and a half frames, since the load can begin only on a frame boundary.
    EXPECT_NEAR(builds[0].game_time, 3.0, 1.5 / 60) << "the load starts 3 s after start";
    run_for(0.1);
    EXPECT_EQ(scene_name(), "MyLevelsairport");
    EXPECT_EQ(Analytics::count("game_start"), 1);
    EXPECT_EQ(Analytics::count("Level_tutorial_start_v56"), 1);
}

// The first-time mark decides, not the values, so a player's own 0 is not mistaken for a setting
// that was never made and raised to 1.
TEST_F(Splash, SoundSettingsAlreadyMadeAreKept) {
    Prefs::set_int(keys::sounds_firsttime, 1);
    Prefs::set_float(keys::music, 0.25f);
    Prefs::set_float(keys::sound, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(Prefs::get_float(keys::music), 0.25f);
    EXPECT_FLOAT_EQ(Prefs::get_float(keys::sound), 0.0f);
}

// A player counts as returning through the user mark or through the first tutorial's mark, and in
// the second case the user mark is added. Any other player starts over: a chosen mission 9 goes
// back to 0, and the second tutorial's mark alone changes nothing.
TEST_F(Splash, RoutesReturningPlayersToTheMenuAndNewOnesToTheFirstMission) {
    struct Case {
        const char* who;
        Ints given;
        Ints expected;
        int scene_index;
        const char* scene;
    };
    const Case cases[] = {
        {"returning",
         {{keys::user, 1}, {keys::level_num, 6}},
         {{keys::user, 1}, {keys::level_num, 6}},
         1,
         "Menu Scene"},
        {"won before the returning mark existed",
         {{keys::Tutorial_lvl1, 1}, {keys::level_num, 4}},
         {{keys::user, 1}, {keys::level_num, 4}},
         1,
         "Menu Scene"},
        {"new", {}, {{keys::user, 0}, {keys::level_num, 0}}, 3, "MyLevelsairport"},
        {"new, with a mission chosen",
         {{keys::level_num, 9}, {keys::Tutorial_lvl2, 1}},
         {{keys::user, 0}, {keys::level_num, 0}},
         3,
         "MyLevelsairport"},
    };
    for (const Case& c : cases) {
        start_over();
        given(c.given);
        // The first run ends just past the routing at two seconds, and the later 1.1 s carry the
        // case past the start of the load at three.
        run_for(2.05);
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(Prefs::get_int(key), value) << c.who << ": " << key;
        EXPECT_EQ(splash->_scene_index, c.scene_index) << c.who;
        EXPECT_TRUE(loading->active_self()) << c.who;
        EXPECT_EQ(Analytics::count("Level_tutorial_start_v56"), c.scene_index == 3 ? 1 : 0)
            << c.who;
        run_for(1.1);
        EXPECT_EQ(scene_name(), c.scene) << c.who;
    }
}

// Missions above 35 are counted as arcade missions: 40 gives 5 and 36 gives 1, replacing the
// stored 2 even though that is higher. At exactly 35 nothing is moved or unlocked, and
// level_complete keeps its value in the cases that check it.
TEST_F(Splash, TheSaveRepairMovesMissionsPast35ToArcadeAndOpensBothModes) {
    struct Case {
        int32_t level_complete;
        Ints expected;
    };
    const Case cases[] = {
        {40,
         {{keys::level_complete, 40},
          {keys::level_complete_arcade, 5},
          {keys::mode_arcade_lock, 1},
          {keys::mode_brave_heart_lock, 1},
          {keys::modes_unlocked_prompt, 1}}},
        {36, {{keys::level_complete_arcade, 1}, {keys::mode_arcade_lock, 1}}},
        {35,
         {{keys::level_complete, 35},
          {keys::level_complete_arcade, 2},
          {keys::mode_arcade_lock, 0},
          {keys::mode_brave_heart_lock, 0},
          {keys::modes_unlocked_prompt, 0}}},
    };
    for (const Case& c : cases) {
        start_over();
        given({{keys::level_complete, c.level_complete}, {keys::level_complete_arcade, 2}});
        // The repair is called by name before any frame has run, so the splash's normal course has
        // no part in the result.
        ASSERT_TRUE(Runtime::call(*splash, "level_equalizer"));
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(Prefs::get_int(key), value)
                << "level_complete " << c.level_complete << ": " << key;
    }
}

// The same repair, reached this time through the normal routing rather than by a direct call.
TEST_F(Splash, AReturningPlayersOldSaveIsRepairedOnTheWayToTheMenu) {
    given({{keys::user, 1}, {keys::level_complete, 40}});
    run_for(2.05);
    EXPECT_EQ(Prefs::get_int(keys::level_complete_arcade), 5);
    EXPECT_EQ(Prefs::get_int(keys::modes_unlocked_prompt), 1);
}

// One panel was never assigned and the other is destroyed after being assigned, the two ways a
// reference can be empty; the route and the load must still follow.
TEST_F(Splash, MissingPanelsLeaveTheRestOfTheRoutingToGoOn) {
    splash->bg_panel = nullptr;
    Runtime::destroy(loading);
    run_for(3.1);
    EXPECT_EQ(scene_name(), "MyLevelsairport");
}

} // namespace
} // namespace veltrane::test
