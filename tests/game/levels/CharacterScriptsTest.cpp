// The single-purpose character scripts of the first series: the climber, the boss's stops, the
// man who stops to talk, the parkour runner, and the timed camera turn and detach.
#include "engine/physics/BoxCollider.h"
#include "game/levels/PlayParkourAnimation.h"
#include "game/levels/RotateCaneraOf11.h"
#include "game/levels/SettingParentNull.h"
#include "game/levels/StopBoss.h"
#include "game/levels/StopManForLevel26.h"
#include "game/levels/climb_down_level34.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// Puts one character script at a time on a hand-built person or object and checks what it changes
// there: position, agent, animator flags, tag or parent. Contacts are not left to physics. A test
// makes a collider with point() and hands it straight to on_trigger_enter, so the points a script
// tells apart differ only in their names. Timed behaviour is checked by advancing the clock to
// just before and just after its moment. The people, the level and the clock come from the base
// fixture.
class CharacterScriptsTest : public LevelScriptFixture {
protected:
    // A named point the character walks into; its collider is what the scripts switch off.
    Collider* point(const std::string& name) {
        SceneObject* o = Runtime::create_object(name);
        auto* c = o->add_component<BoxCollider>();
        c->is_trigger = true;
        return c;
    }
};

TEST_F(CharacterScriptsTest, TheClimberMovesOnlyWhileTheLevelIsReleasedAndNeverPastTheMarker) {
    mission_initial_work* lvl = level();
    SceneObject* climber = person("Climber");
    auto* climb = climber->add_component<climb_down_level34>();
    climb->speed = 2;
    climb->target = ref(Runtime::create_object("Foot Of Wall"));
    climb->target->transform().set_position({0, -3, 0});
    // A second at speed 2 would carry the climber two units down, so a height still at 0 proves
    // the hold.
    lvl->disable_enable_bool = false; // the briefing holds the level
    advance(1);
    EXPECT_NEAR(climber->transform().position().y, 0, 1e-4);
    EXPECT_TRUE(agent(climber)->enabled());

    lvl->disable_enable_bool = true;
    // Half a second at speed 2 is one unit, hence -1. The 0.05 of slack is 25 ms of climbing, room
    // for a frame more or less.
    advance(0.5);
    EXPECT_FALSE(agent(climber)->enabled());
    EXPECT_NEAR(climber->transform().position().y, -1, 0.05);

    // Waiting for a bullet freezes the climb in place, and clearing the flag lets it go on from
    // -1.
    climber->get_component<Behaviour_AI>()->wait_for_bullet = true;
    advance(0.5);
    EXPECT_NEAR(climber->transform().position().y, -1, 0.05);
    climber->get_component<Behaviour_AI>()->wait_for_bullet = false;
    // Three seconds would cover 6 units but only 2 are left, so ending at -3 within 1e-4 shows the
    // climb is cut off at the marker.
    advance(3);
    EXPECT_NEAR(climber->transform().position().y, -3, 1e-4);

    // The agent was switched off for the climb. Only the "Run" point hands it back and starts the
    // run.
    climb->on_trigger_enter(*point("Walk"));
    EXPECT_FALSE(climb->reached_bool);
    climb->on_trigger_enter(*point("Run"));
    EXPECT_TRUE(climb->reached_bool);
    EXPECT_TRUE(agent(climber)->enabled());
    EXPECT_TRUE(climber->get_component<Behaviour_AI>()->run);
}

TEST_F(CharacterScriptsTest, TheBossStopsAtTheFirstPointAndGivesUpAsATargetAtTheSecond) {
    SceneObject* boss = person("Boss", "floor2");
    // Walking first makes the later checks for a stopped walk show a real change.
    boss->get_component<Behaviour_AI>()->walk_fun();
    SceneObject* marker = Runtime::create_object("Player Marker");
    marker->tag = "PlayerCube";
    marker->transform().set_position({10, 5, 0});
    auto* stop = boss->add_component<StopBoss>();
    frames(1);

    Collider* first = point("Stop Boss Point");
    stop->on_trigger_enter(*first);
    EXPECT_FALSE(param(boss, "Walk"));
    EXPECT_FALSE(boss->get_component<Behaviour_AI>()->walk);
    EXPECT_FLOAT_EQ(agent(boss)->speed, 0);
    EXPECT_FALSE(first->enabled());
    EXPECT_EQ(boss->tag, "floor2");

    // The names differ only by the trailing 1, so the script has to compare them whole.
    Collider* second = point("Stop Boss Point1");
    stop->on_trigger_enter(*second);
    EXPECT_EQ(boss->tag, "Criminal");
    EXPECT_TRUE(param(boss, "Hands Up"));
    EXPECT_FALSE(second->enabled());
    // From the origin, a straight line to the marker at (10, 5, 0) would give x of about 0.894.
    // The expected 1 means the turn leaves out the height and the boss stays upright.
    EXPECT_NEAR(boss->transform().forward().x, 1, 1e-3); // facing the player's side
}

TEST_F(CharacterScriptsTest, TheManStopsToTalkAtTheStopCube) {
    SceneObject* man = person("Contact");
    man->get_component<Behaviour_AI>()->walk_fun();
    auto* stop = man->add_component<StopManForLevel26>();
    frames(1);
    EXPECT_TRUE(stop->flag);
    // The boss's point means nothing to this script, so the flag has to stay up.
    stop->on_trigger_enter(*point("Stop Boss Point"));
    EXPECT_TRUE(stop->flag);
    Collider* cube = point("Stop Cube");
    stop->on_trigger_enter(*cube);
    EXPECT_FALSE(stop->flag);
    EXPECT_FALSE(cube->enabled());
    EXPECT_TRUE(param(man, "Talking"));
    EXPECT_FALSE(param(man, "Walk"));
    EXPECT_FLOAT_EQ(agent(man)->speed, 0);
}

TEST_F(CharacterScriptsTest, TheParkourRunnerTurnsDownTheRouteUnlessToldOtherwise) {
    // Each pass makes its own runner at a yaw of 30. That yaw survives only when the cursor
    // steers; otherwise it becomes 270.
    for (const bool by_cursor : {false, true}) {
        SCOPED_TRACE(by_cursor);
        SceneObject* runner = person("Runner");
        runner->transform().set_euler_angles({0, 30, 0});
        auto* parkour = runner->add_component<PlayParkourAnimation>();
        parkour->rotate_object_bycursor = by_cursor;
        parkour->on_trigger_enter(*point("Run"));
        EXPECT_TRUE(param(runner, "Run"));
        EXPECT_NEAR(runner->transform().euler_angles().y, by_cursor ? 30 : 270, 1e-3);
    }
}

TEST_F(CharacterScriptsTest, TheTimedTurnAndDetachWaitForTheirTime) {
    SceneObject* carrier = Runtime::create_object("Van");
    carrier->transform().set_position({5, 0, 0});
    SceneObject* box = Runtime::create_object("Box", carrier);
    // Under a van at (5, 0, 0) this puts the box at (5, 1, 0) in the world, the place it must keep
    // after the detach.
    box->transform().set_local_position({0, 1, 0});
    box->add_component<SettingParentNull>()->Time = 2;
    SceneObject* eye = Runtime::create_object("Cabin Camera");
    eye->add_component<RotateCaneraOf11>();
    frames(1);
    // The camera still looks along 0 at 0.05 s and has turned to 90 by 0.15 s.
    advance(0.05);
    EXPECT_NEAR(eye->transform().euler_angles().y, 0, 1e-3);
    advance(0.1);
    EXPECT_NEAR(eye->transform().euler_angles().y, 90, 1e-3);
    // The clock now stands at about 1.85 s, short of the box's 2 s. The next step takes it to 2.05
    // s.
    advance(1.7);
    EXPECT_EQ(box->parent(), carrier);
    advance(0.2);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_NEAR(box->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(box->transform().position().y, 1, 1e-4);
    carrier->transform().set_position({20, 0, 0}); // the van drives off without it
    EXPECT_NEAR(box->transform().position().x, 5, 1e-4);
}

} // namespace
} // namespace veltrane::test
