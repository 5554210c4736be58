// The gangster dropped off at the kerb: the car's arrival, the stop, the target getting out and
// walking off, the car leaving, and the detection logic that only scares him once he is out.
#include "game/levels/Level22Work.h"

#include "game/weapon/Gun.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class Level22WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(1);
        mission = level();
        car = person("Target Car");
        car->get_component<Behaviour_AI>()->it_is_vehicle = true;
        car->set_active(false);
        target = person("Gangster", "Criminal");
        target->set_active(false);
        bystander = person("Doorman");
        bystander->get_component<Behaviour_AI>()->can_run = true;
        bystander->add_component<DamageManager>()->hp = 100;
        mission->enemy_vehicle = {ref(car)};
        mission->all_humans = {ref(target), ref(bystander)};
        script = Runtime::create_object("script_obj")->add_component<Level22Work>();
        script->TargetCar = ref(car);
        script->RealTarget = ref(target);
        script->TimeToEnableCar = 3;
        script->TimeToEnableTarget = 1;
        frames(1);
    }

    mission_initial_work* mission = nullptr;
    SceneObject* car = nullptr;
    SceneObject* target = nullptr;
    SceneObject* bystander = nullptr;
    Level22Work* script = nullptr;
};

TEST_F(Level22WorkTest, TheCarPullsUpTheGangsterGetsOutWalksOffAndTheCarLeaves) {
    EXPECT_EQ(Level22Work::instance.get(), script);
    advance(2.9);
    EXPECT_FALSE(car->active_self());
    advance(0.2); // 3.1 s: the car comes into view and drives
    EXPECT_TRUE(car->active_self());
    advance(2.8); // 5.9 s
    EXPECT_GT(agent(car)->speed, 0);
    advance(0.2); // 6.1 s: stop
    EXPECT_FLOAT_EQ(agent(car)->speed, 0);
    EXPECT_FALSE(target->active_self());
    advance(1); // 7.1 s: out of the car
    EXPECT_TRUE(target->active_self());
    EXPECT_TRUE(script->target_on_ground);
    EXPECT_FALSE(target->get_component<Behaviour_AI>()->walk);
    advance(2); // 9.1 s: walks off
    EXPECT_TRUE(param(target, "Walk"));
    EXPECT_TRUE(target->get_component<Behaviour_AI>()->walk);
    EXPECT_FLOAT_EQ(agent(car)->speed, 0);
    advance(2); // 11.1 s: the car drives away
    EXPECT_FLOAT_EQ(agent(car)->speed, 9);
}

TEST_F(Level22WorkTest, ADecisiveShotStopsTheStagingWhereItStands) {
    struct Case {
        double shot_at; // seconds of play when the decisive shot lands
        bool car_shown, car_halted, target_out, target_walks;
    };
    const Case cases[] = {
        {1, false, false, false, false}, // before the car comes
        {4, true, false, false, false},  // the car drives on through
        {6.5, true, true, true, false},  // stopped: he still gets out, but stays there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot_at);
        TearDown();
        SetUp();
        advance(c.shot_at);
        Gun::Var1 = 1;
        advance(12 - c.shot_at);
        EXPECT_EQ(car->active_self(), c.car_shown);
        if (c.car_shown) {
            EXPECT_EQ(agent(car)->speed == 0, c.car_halted);
        }
        EXPECT_EQ(target->active_self(), c.target_out);
        EXPECT_EQ(target->get_component<Behaviour_AI>()->walk, c.target_walks);
    }
}

TEST_F(Level22WorkTest, AMissScaresEveryoneOnlyOnceTheGangsterIsOut) {
    for (const bool out : {false, true}) {
        SCOPED_TRACE(out);
        TearDown();
        SetUp();
        Prefs::set_int(keys::level_num, 21);
        if (out) advance(7.5);
        ai->set_enabled(true);
        advance(0.1);
        EXPECT_EQ(bystander->get_component<Behaviour_AI>()->run, out);
    }
}

} // namespace
} // namespace veltrane::test
