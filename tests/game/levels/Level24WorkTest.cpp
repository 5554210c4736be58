// The four gangsters: the rest run once the first is down, but not before the rule is armed.
#include "game/levels/Level24Work.h"

#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// One gangster stands in for those still alive. No one is shot here: the tests write the enemy
// count directly, and the script reacts to that number.
class Level24WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(4);
        mission = level();
        gangster = person("Grey", "Criminal");
        gangster->add_component<DamageManager>()->hp = 100;
        gangster->get_component<Behaviour_AI>()->can_run = true;
        mission->all_humans = {ref(gangster)};
        script = Runtime::create_object("script_obj")->add_component<Level24Work>();
        frames(1);
    }
    bool running() const { return gangster->get_component<Behaviour_AI>()->run; }

    mission_initial_work* mission = nullptr;
    SceneObject* gangster = nullptr;
    Level24Work* script = nullptr;
};

TEST_F(Level24WorkTest, ThreeLeftSendsTheRestRunningOnce) {
    // Just past the two seconds after which the rule is armed, so a count of 4 is ignored because
    // of its value and not because it is too early.
    advance(2.1);
    counter->TotalEnemies = 4;
    frames(2);
    EXPECT_FALSE(running());
    counter->TotalEnemies = 3;
    frames(1);
    EXPECT_TRUE(running());
    EXPECT_FALSE(script->flag);
    // Puts him back to idle while the count is still 3. If the rule could fire again, the next two
    // frames would set him running.
    gangster->get_component<Behaviour_AI>()->idle_fun();
    frames(2);
    EXPECT_FALSE(running()); // fired once
}

TEST_F(Level24WorkTest, AKillInTheFirstTwoSecondsSendsThemRunningOnceArmed) {
    counter->TotalEnemies = 3;
    // At 1.9 s the count already fits but the rule waits; at 2.1 s it fires without a new kill.
    advance(1.9);
    EXPECT_FALSE(running());
    advance(0.2);
    EXPECT_TRUE(running());
}

TEST_F(Level24WorkTest, TwoDownAtOnceBeforeArmingIsNoLongerThree) {
    // The rule wants exactly three, not three or fewer, so a count that skips to 2 never sets it
    // off.
    counter->TotalEnemies = 2;
    advance(3);
    EXPECT_FALSE(running());
}

} // namespace
} // namespace veltrane::test
