// The double agent and his bodyguard: one down, the survivor runs and the bystanders panic, but
// not before the rule is armed, and only once.
#include "game/levels/Level25Work.h"

#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// The guard is the survivor who can run and the doorman a bystander who can be scared, so the two
// reactions can be told apart. As the enemy count is set by hand, neither has to be shot.
class Level25WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(2);
        mission = level();
        guard = person("Bodyguard", "Criminal");
        guard->add_component<DamageManager>()->hp = 100;
        guard->get_component<Behaviour_AI>()->can_run = true;
        doorman = person("Doorman", "floor1");
        doorman->add_component<DamageManager>()->hp = 100;
        doorman->get_component<Behaviour_AI>()->can_getscared = true;
        doorman->get_component<Behaviour_AI>()->anim = ref(anim(doorman));
        mission->all_humans = {ref(guard), ref(doorman)};
        script = Runtime::create_object("script_obj")->add_component<Level25Work>();
        frames(1);
    }
    // True only when both have reacted. A false result therefore means that at least one has not,
    // not that both are calm.
    bool reacted() const {
        return guard->get_component<Behaviour_AI>()->run && param(doorman, "Nervous");
    }

    mission_initial_work* mission = nullptr;
    SceneObject *guard = nullptr, *doorman = nullptr;
    Level25Work* script = nullptr;
};

TEST_F(Level25WorkTest, OneLeftSendsTheSurvivorRunningAndTheBystandersIntoPanicOnce) {
    advance(2.1);
    frames(2);
    EXPECT_FALSE(reacted());
    counter->TotalEnemies = 1;
    frames(1);
    EXPECT_TRUE(reacted());
    EXPECT_FALSE(script->flag);
    // Only the guard is returned to idle, so only his run flag is checked afterwards. The count is
    // still 1, which would send him off again if the rule repeated.
    guard->get_component<Behaviour_AI>()->idle_fun();
    frames(2);
    EXPECT_FALSE(guard->get_component<Behaviour_AI>()->run);
}

TEST_F(Level25WorkTest, AKillBeforeTheRuleIsArmedIsAnsweredOnceItIs) {
    counter->TotalEnemies = 1;
    // 1.9 s is before the rule is armed and 2.1 s after it; the kill counted at the start is
    // answered then.
    advance(1.9);
    EXPECT_FALSE(reacted());
    advance(0.2);
    EXPECT_TRUE(reacted());
}

TEST_F(Level25WorkTest, BothDownAtOnceLeavesNobodyToRun) {
    counter->TotalEnemies = 0;
    advance(3);
    EXPECT_FALSE(param(doorman, "Nervous"));
    // The flag turns false when the rule fires, so true after three seconds shows that a count of
    // 0 did not use it up.
    EXPECT_TRUE(script->flag);
}

} // namespace
} // namespace veltrane::test
