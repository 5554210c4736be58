/*
 * Plays a timed mode of fifty levels from its setup to its result. The level picks one of five
 * areas and how many of its ten enemies appear; then kills, the clock or the player's health end
 * the game. build() stores the level and progress keys and fills in the object before waking it,
 * and the tests then drive it through enemyLeft(), Handledamege() and passing frames. An ending
 * sets the time scale to 0, so a test that needs time to run on afterwards puts it back to 1.
 * Tests that loop over levels reset the runtime and make a new scene for each row.
 */
#include "game/missions/GamePlay.h"
#include "game/missions/Player.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/characters/Enemy.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrane::test {
namespace {

// Five areas of ten enemies, each enemy with a head that carries its tag (as the characters
// do), the panels and the texts of the mode.
class GamePlayTest : public MissionFixture {
protected:
    // Enemies go into one flat list, area by area, so enemy i of area g has index g * 10 + i; the
    // expected indices below rest on this order. The game is returned after its first frame, with
    // the setup done.
    GamePlay* build(int level, int mission_check = 0, int level_time = 20) {
        Prefs::set_int(keys::Level, level);
        Prefs::set_int(keys::MissionCheck, mission_check);
        SceneObject* o = Runtime::create_object("Timed Play");
        o->set_active(false); // filled in before it wakes, as a scene file is
        game = o->add_component<GamePlay>();
        game->LevelTime = level_time;
        for (int g = 0; g < GamePlay::area_count; ++g) {
            SceneObject* area = Runtime::create_object("Area " + std::to_string(g));
            game->Mission.emplace_back(area);
            for (int i = 0; i < GamePlay::enemies_per_area; ++i) {
                SceneObject* e = Runtime::create_object("Enemy " + std::to_string(i), area);
                e->tag = "Enemy";
                Runtime::create_object("Head", e)->tag = "Enemy";
                game->Enemy.emplace_back(e);
            }
        }
        game->CanvasPlayPanel = ref(panel("Controller Panel"));
        game->PlayPanel = ref(panel("Play Panel"));
        game->InstructionPanel = ref(panel("Instructions"));
        // Both result panels start hidden, so finding one shown later proves that the game opened
        // it.
        game->LevelCompletePanel = ref(panel("Level Complete", false));
        game->GameOverPanel = ref(panel("Game Over", false));
        game->NextBtn = ref(panel("Next"));
        game->TimerText = ref(text("Timer"));
        game->EnemySoldiersLeftText = ref(text("Enemies Left"));
        game->GameOverText = ref(text("Reason"));
        game->InstructionText = ref(text("Instruction"));
        o->set_active(true);
        frames(1);
        return game;
    }
    SceneObject* panel(const std::string& name, bool shown = true) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(shown);
        return o;
    }
    Text* text(const std::string& name) {
        return Runtime::create_object(name)->add_component<Text>();
    }
    // Looks at the whole hierarchy, because an enemy that is switched on inside a hidden area is
    // not visible.
    std::vector<int> shown_enemies() const {
        std::vector<int> out;
        for (size_t i = 0; i < game->Enemy.size(); ++i)
            if (game->Enemy[i]->active_in_hierarchy()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Gives the index of the one active area, -1 if there is none and -2 if there are several.
    // Once at -2 it stays there, as a further active area cannot bring back an index.
    int shown_area() const {
        int area = -1;
        for (int g = 0; g < GamePlay::area_count; ++g)
            if (game->Mission[static_cast<size_t>(g)]->active_self()) area = area == -1 ? g : -2;
        return area;
    }
    static bool shown(const Ref<SceneObject>& o) { return o->active_self(); }
    // Whole frames, so that a result that stops time cannot hold the test up.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Reports kills straight to the game without touching the enemy objects, so the counter
    // changes at once, with no frame in between.
    void kill(int n) {
        for (int i = 0; i < n; ++i)
            game->enemyLeft();
    }

    GamePlay* game = nullptr;
};

TEST_F(GamePlayTest, TheLevelPicksItsAreaAndSwitchesOnItsShareOfEnemies) {
    struct Row {
        int level, area, first, count;
    };
    // Levels run in tens: level 23 gives area (23 - 1) / 10 = 2, first enemy 20 and (23 - 1) % 10
    // + 1 = 3 enemies. The pair 10 and 11 guards the step from a full area to a single enemy in
    // the next.
    const Row rows[] = {
        {1, 0, 0, 1},   {10, 0, 0, 10}, {11, 1, 10, 1},  {20, 1, 10, 10},
        {23, 2, 20, 3}, {41, 4, 40, 1}, {50, 4, 40, 10},
    };
    for (const Row& r : rows) {
        Runtime::reset();
        // The reset drops the old scene, so the fixture's pointer has to be set to the new one
        // before build() makes objects.
        scene = &Runtime::create_scene("Test");
        build(r.level);
        EXPECT_EQ(shown_area(), r.area) << "level " << r.level;
        std::vector<int> expected;
        for (int i = 0; i < r.count; ++i)
            expected.push_back(r.first + i);
        EXPECT_EQ(shown_enemies(), expected) << "level " << r.level;
        // Heads carry the tag too: they are not counted as enemies of their own.
        EXPECT_EQ(game->TotalEnemies, r.count) << "level " << r.level;
        EXPECT_EQ(game->CurrentEnemies, r.count);
        EXPECT_EQ(game->EnemySoldiersLeftText->text, GamePlay::counter_text(r.count, r.count));
        EXPECT_EQ(game->EOn, r.first);
    }
    EXPECT_EQ(GamePlay::counter_text(2, 3), "2 / 3");
}

TEST_F(GamePlayTest, NoLevelOrOneOutsideTheFiftyChoosesNoAreaAndNoEnemy) {
    for (int level : {0, 51, -3}) {
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        build(level);
        EXPECT_EQ(shown_area(), -2) << level;            // every area as the scene left it
        EXPECT_EQ(shown_enemies().size(), 40u) << level; // only the first ten are hidden
        EXPECT_FALSE(game->Enemy[0]->active_self());
        // The total follows the enemies left switched on, 50 - 10 = 40, and not a share worked out
        // from the level.
        EXPECT_EQ(game->TotalEnemies, 40);
    }
}

// The text stays empty until the first second has passed and then shows the starting value, so a
// clock of 3 reads 3, 2, 1 and the level ends in the same step that writes 1. The extra 0.05 s
// keeps the readings clear of the tick itself.
TEST_F(GamePlayTest, TheClockCountsDownWholeSecondsAndEndsTheLevelAtZero) {
    build(5, 5, 3);
    EXPECT_EQ(game->TimerText->text, "");
    seconds(1.05);
    EXPECT_EQ(game->TimerText->text, "3");
    seconds(1);
    EXPECT_EQ(game->TimerText->text, "2");
    EXPECT_FALSE(shown(game->GameOverPanel));
    seconds(1);
    EXPECT_EQ(game->TimerText->text, "1");
    EXPECT_TRUE(shown(game->GameOverPanel));
    EXPECT_EQ(game->GameOverText->text, GamePlay::time_up_text);
    EXPECT_FALSE(shown(game->CanvasPlayPanel));
    EXPECT_FALSE(shown(game->PlayPanel));
    EXPECT_EQ(Time::time_scale, 0);
    EXPECT_FALSE(Gun::Active);
    // The last kill after the end changes nothing.
    kill(5);
    frames(5);
    EXPECT_FALSE(shown(game->LevelCompletePanel));
    EXPECT_EQ(Prefs::get_int(keys::MissionCheck), 5);
}

TEST_F(GamePlayTest, TheLastEnemyStopsTheClockAndTheResultFollowsASecondLater) {
    build(23, 23, 20);
    seconds(14.5); // 5 s left on the clock
    kill(2);
    EXPECT_EQ(game->EnemySoldiersLeftText->text, "1 / 3");
    EXPECT_TRUE(Gun::Active);
    kill(1);
    EXPECT_EQ(game->EnemySoldiersLeftText->text, "0 / 3");
    EXPECT_FALSE(Gun::Active); // the rifle is down with the result
    const std::string stopped = game->TimerText->text;
    // Still inside the one second wait: the panels must not change yet, although the rifle is
    // already down. The next 0.2 s brings the total to 1.1 s and past it.
    seconds(0.9);
    EXPECT_FALSE(shown(game->LevelCompletePanel));
    EXPECT_TRUE(shown(game->CanvasPlayPanel));
    seconds(0.2);
    EXPECT_TRUE(shown(game->LevelCompletePanel));
    EXPECT_FALSE(shown(game->CanvasPlayPanel));
    EXPECT_FALSE(shown(game->PlayPanel));
    EXPECT_TRUE(shown(game->NextBtn));
    EXPECT_EQ(Prefs::get_int(keys::MissionCheck), 24);
    EXPECT_EQ(Time::time_scale, 0);
    // The win stopped time. Running it again for 10 s, more than the clock had left, shows that
    // the clock itself was stopped and not merely frozen by the scale.
    Time::time_scale = 1;
    seconds(10);
    EXPECT_EQ(game->TimerText->text, stopped);
    EXPECT_FALSE(shown(game->GameOverPanel));
}

TEST_F(GamePlayTest, AWinOpensTheNextLevelOnlyFromTheFurthestAndNeverPastFifty) {
    struct Row {
        int level, mission_check, after;
        bool next_shown;
    };
    const Row rows[] = {
        {23, 23, 24, true}, // the furthest open level
        {7, 30, 30, true},  // an earlier level played again
        {50, 50, 50, false},
        {1, 0, 2, true}, // the first start sets 1, the win opens 2
    };
    for (const Row& r : rows) {
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        // The row before ended in a win, which left time stopped; the wait before the result needs
        // it running.
        Time::time_scale = 1;
        build(r.level, r.mission_check);
        kill(game->TotalEnemies);
        seconds(1.1);
        EXPECT_TRUE(shown(game->LevelCompletePanel)) << r.level;
        EXPECT_EQ(Prefs::get_int(keys::MissionCheck), r.after) << r.level;
        EXPECT_EQ(shown(game->NextBtn), r.next_shown) << r.level;
    }
}

// build() writes MissionCheck as 0 itself, so the 1 read back must come from the start of level 1.
// Level 2 leaves the 0 in place.
TEST_F(GamePlayTest, TheFirstLevelOpensTheModeOnlyOnAFreshStore) {
    build(1, 0);
    EXPECT_EQ(Prefs::get_int(keys::MissionCheck), 1);
    Runtime::reset();
    scene = &Runtime::create_scene("Test");
    build(2, 0); // only level 1 does it
    EXPECT_EQ(Prefs::get_int(keys::MissionCheck), 0);
}

TEST_F(GamePlayTest, NextGoesToTheFollowingOpenLevel) {
    struct Row {
        int level, mission_check, after;
    };
    // A step needs a level from 1 to 49 whose follower is open: 23 moves on with 24 open but stays
    // with 23, 50 has no follower, and 0 stays although five levels are open.
    const Row rows[] = {{23, 24, 24}, {23, 23, 23}, {50, 50, 50}, {0, 5, 0}};
    // One game serves all rows, since NextLevel() reads both keys at the time of the call.
    build(1, 1);
    for (const Row& r : rows) {
        Prefs::set_int(keys::Level, r.level);
        Prefs::set_int(keys::MissionCheck, r.mission_check);
        game->NextLevel();
        EXPECT_EQ(Prefs::get_int(keys::Level), r.after) << r.level << " " << r.mission_check;
    }
}

TEST_F(GamePlayTest, APatrolEnemyShotDownIsCountedOff) {
    build(12, 12);
    // Level 12 uses area 1 with two enemies, indices 10 and 11, so this is the second of them.
    SceneObject* second = game->Enemy[11].get();
    auto* enemy = second->add_component<Enemy>();
    auto* record = second->add_component<DamageManager>();
    record->hp = 100;
    frames(1);
    // The enemy finds its game during the frame above. Without that link the kill could not reach
    // the counter, so the test stops here.
    ASSERT_TRUE(enemy->game);
    // Takes the record from 100 to -101, well past zero, and it must still count as one kill.
    record->hp -= 201;
    frames(2);
    EXPECT_EQ(game->CurrentEnemies, 1);
    EXPECT_EQ(game->EnemySoldiersLeftText->text, "1 / 2");
}

TEST_F(GamePlayTest, ThePlayersDeathEndsTheLevelAndCallsOffTheEnemies) {
    build(3, 3);
    auto* enemy = game->Enemy[0]->add_component<Enemy>();
    frames(1);
    // Set by hand, so that the false read after the player's death shows a real change.
    enemy->FollowPlayer = true;
    // The argument is the health that remains, not the damage done: 40 leaves PlayerHealth at 40
    // and play goes on, while 0 ends the level.
    game->Handledamege(40);
    EXPECT_EQ(game->PlayerHealth, 40);
    EXPECT_FALSE(shown(game->GameOverPanel));
    game->Handledamege(0);
    EXPECT_TRUE(shown(game->GameOverPanel));
    EXPECT_EQ(game->GameOverText->text, GamePlay::dead_text);
    EXPECT_FALSE(enemy->FollowPlayer);
    Time::time_scale = 1;
    // 25 s is more than the default 20 s of the level, so a clock still running would replace the
    // text with the time-up one.
    seconds(25); // the clock has stopped: no second result over the first
    EXPECT_EQ(game->GameOverText->text, GamePlay::dead_text);
}

TEST_F(GamePlayTest, ThePlayerStandsOnTheStartPointOfItsLevel) {
    struct Row {
        int level;
        float x; // where the player ends up
    };
    // Level n takes point n - 1, and point i stands at x = i, so level 12 ends up at 11. Levels 0
    // and 51 have no point and leave the player at -7, a place that no point shares.
    const Row rows[] = {{1, 0}, {12, 11}, {50, 49}, {0, -7}, {51, -7}};
    for (const Row& r : rows) {
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        Prefs::set_int(keys::Level, r.level);
        SceneObject* body = Runtime::create_object("player");
        // The body stays inactive until all fifty points are listed, so the player does not wake
        // with an incomplete list.
        body->set_active(false);
        body->transform().set_position({-7, 0, 0});
        auto* player = body->add_component<Player>();
        for (int i = 0; i < GamePlay::last_level; ++i) {
            SceneObject* point = Runtime::create_object("Stand " + std::to_string(i));
            point->transform().set_position({float(i), 16.5f, 0});
            player->PlayerStartingPoint.emplace_back(point);
        }
        body->set_active(true);
        frames(1);
        EXPECT_EQ(body->transform().position().x, r.x) << "level " << r.level;
    }
}

} // namespace
} // namespace veltrane::test
