// The brave-heart missions' own scripts: the paratroopers' landings and the one failure they
// report, the one-minute countdown and its display, the rooftop sniper's drain on the player,
// and the enemy holding our agent at gunpoint with the agent's time running out.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/characters/heli_drops_parachutes.h"
#include "game/characters/heli_fly.h"
#include "game/characters/look2.h"
#include "game/levels/Level36Work.h"
#include "game/levels/Level52Work.h"
#include "game/levels/Level54Work.h"
#include "game/levels/Level55Work.h"
#include "game/levels/Level56Work.h"
#include "game/levels/LevelFailOnCubeTouch_enabled.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "game/weapon/Gun.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::test {
namespace {

using Result = GameStat::Result;

class BraveHeartScriptsTest : public LevelScriptFixture {
protected:
    // Sets up the target count before the level object, to which the tests attach their scripts.
    // `targets` is virtual and is called from here rather than from a constructor, so a derived
    // fixture's own number is used.
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(targets());
        lvl = level();
        Gun::Active = true;
    }

    // A character that can die: behaviour controller, animation, agent and damage record.
    SceneObject* mortal(const std::string& name, const std::string& tag) {
        SceneObject* o = person(name, tag);
        o->add_component<DamageManager>()->hp = 100;
        return o;
    }
    // Only writes the health; the scripts find out when they next look at the record.
    static void kill(SceneObject* o) { o->get_component<DamageRecord>()->hp = 0; }
    virtual int targets() const { return 3; }

    mission_initial_work* lvl = nullptr;
};

// --- the paratroopers ---

class ParatroopersTest : public BraveHeartScriptsTest {
protected:
    void SetUp() override {
        BraveHeartScriptsTest::SetUp();
        heli = Runtime::create_object("Helicopter");
        auto* flight = heli->add_component<heli_fly>();
        flight->direction = 1;
        flight->end_bool = false;
        // The flight starts disabled, so that the crossing test can tell that Level52Work switched
        // it on.
        flight->set_enabled(false);
        sound = heli->add_component<AudioSource>();
        sound->clip = "rotor_loop";
        sound->loop = true;
        work = lvl->object().add_component<Level52Work>();
        work->heli = ref(heli);
        work->heli_sound = ref(sound);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            SceneObject* man = mortal("Paratrooper " + n, "Criminal");
            // He is inactive while his components are added, so the look and fail scripts can be
            // disabled before they ever run on an active object.
            man->set_active(false); // as a scene file sets him up, his fail switch off
            man->transform().set_position({float(i) * 4, 49, 60});
            man->add_component<heli_drops_parachutes>()->jump = true;
            man->add_component<look2>()->set_enabled(false);
            man->add_component<LevelFailOnCubeTouch_enabled>()->set_enabled(false);
            man->set_active(true);
            SceneObject* canopy = Runtime::create_object("Parachute", man);
            SceneObject* gun = Runtime::create_object("Gun", man);
            gun->set_active(false);
            men[i] = man;
            canopies[i] = canopy;
            guns[i] = gun;
        }
        work->enemy1 = ref(men[0]);
        work->enemy2 = ref(men[1]);
        work->enemy3 = ref(men[2]);
        work->enemy1_parachute = ref(canopies[0]);
        work->enemy2_parachute = ref(canopies[1]);
        work->enemy3_parachute = ref(canopies[2]);
        work->enemy1_gun = ref(guns[0]);
        work->enemy2_gun = ref(guns[1]);
        work->enemy3_gun = ref(guns[2]);
    }

    // Landing has two signs, the canopy hidden and the gun shown, and both are required. A man
    // killed in the air shows neither.
    bool landed(int i) const { return !canopies[i]->active_self() && guns[i]->active_self(); }

    SceneObject* heli = nullptr;
    AudioSource* sound = nullptr;
    Level52Work* work = nullptr;
    SceneObject* men[3] = {};
    SceneObject* canopies[3] = {};
    SceneObject* guns[3] = {};
};

TEST_F(ParatroopersTest, TheHelicopterCrossesWithItsSoundForTwentySeconds) {
    frames(1);
    heli_fly* flight = heli->get_component<heli_fly>();
    EXPECT_TRUE(flight->enabled());
    EXPECT_EQ(flight->speed, 25);
    EXPECT_TRUE(sound->is_playing());
    const float z0 = heli->transform().position().z;
    advance(19.9);
    // 19.9 s at 25 per second is 497.5, so 400 leaves a wide margin. What matters is the stop
    // between 19.9 and 20.1 s, for flight and sound together.
    EXPECT_GT(heli->transform().position().z, z0 + 400);
    EXPECT_TRUE(sound->is_playing());
    advance(0.2);
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(sound->is_playing());
    const float z = heli->transform().position().z;
    advance(1);
    EXPECT_FLOAT_EQ(heli->transform().position().z, z);
}

TEST_F(ParatroopersTest, OnlyAManWhoLandsAliveFailsTheMissionAndOnlyOnce) {
    struct Case {
        const char* what;
        bool shot[3];    // killed in the air
        double fails_at; // seconds of play, 0 for never
    };
    // A failure comes 1 s after the landing that causes it: 49 s leads to 50 and 55 s to 56. In
    // the second row two men land together, which tests that one failure is reported and not two.
    const Case cases[] = {
        {"all three shot in the air", {true, true, true}, 0},
        {"the first two land at 49 s", {false, false, true}, 50},
        {"one of the first two lands", {true, false, true}, 50},
        {"only the last lands at 55 s", {true, true, false}, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene for each row by calling the fixture's own steps. Every pointer from
        // the previous row is replaced by SetUp, and the test framework's final TearDown still
        // matches the last SetUp.
        TearDown();
        SetUp();
        frames(1);
        const double start = Time::time;
        // Turns a time counted from `start` into the step still needed, so rounding in one step
        // does not add up over the row. Times must be given in rising order.
        const auto at = [&](double t) { advance(start + t - Time::time); };
        for (int i = 0; i < 3; ++i)
            if (c.shot[i]) kill(men[i]);
        at(48.9);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(landed(i));
        at(49.1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(landed(i), !c.shot[i]) << i;
            if (!c.shot[i]) {
                EXPECT_FALSE(men[i]->get_component<heli_drops_parachutes>()->jump);
                EXPECT_TRUE(men[i]->get_component<look2>()->enabled());
            }
        }
        if (c.fails_at > 0) {
            at(c.fails_at - 0.15);
            EXPECT_EQ(stat->result(), Result::None);
            at(c.fails_at + 0.15);
            EXPECT_EQ(stat->result(), Result::Failure);
        }
        at(57);
        EXPECT_EQ(landed(2), !c.shot[2]);
        int reports = 0;
        // Counts the men whose fail switch was turned on. It stays at 1 even when two have landed
        // alive.
        for (SceneObject* man : men)
            if (man && man->get_component<LevelFailOnCubeTouch_enabled>()->enabled()) ++reports;
        EXPECT_EQ(reports, c.fails_at > 0 ? 1 : 0);
        EXPECT_EQ(work->fail_bool, c.fails_at > 0);
        EXPECT_EQ(stat->result(), c.fails_at > 0 ? Result::Failure : Result::None);
    }
}

TEST_F(ParatroopersTest, AManShotInTheSecondAfterLandingDoesNotFail) {
    frames(1);
    kill(men[1]);
    kill(men[2]);
    // He lands at 49 s and dies at 49.5 s, before the check at 50 s. The further 8 s go past 56 s,
    // the latest failure in the table above.
    advance(49.5);
    EXPECT_TRUE(landed(0));
    kill(men[0]);
    advance(8);
    EXPECT_FALSE(work->fail_bool);
    EXPECT_EQ(stat->result(), Result::None);
}

// --- the one-minute countdown ---

class CountdownTest : public BraveHeartScriptsTest {
protected:
    void SetUp() override {
        BraveHeartScriptsTest::SetUp();
        SceneObject* canvas = Runtime::create_object("Canvas Of Panels");
        SceneObject* panel = Runtime::create_object("Controller Panel", canvas);
        panel->set_active(false); // hidden during the briefing
        // The loop leaves `timer` on the fourteenth child. The script is given no reference to it,
        // so the names, the nesting and the position among the items are what lead it there.
        for (int i = 0; i < 14; ++i)
            timer = Runtime::create_object("Item", panel);
        timer->set_active(false);
        text = Runtime::create_object("Time", timer)->add_component<Text>();
    }

    Level36Work* add(bool time_flag) {
        auto* work = lvl->object().add_component<Level36Work>();
        // Set before the first frame, so the script starts with the flag already decided.
        work->TimeFlag = time_flag;
        return work;
    }

    SceneObject* timer = nullptr;
    Text* text = nullptr;
};

TEST_F(CountdownTest, TheDisplayPadsOnlyOneDigitSeconds) {
    struct Case {
        int minutes, seconds;
        const char* shown;
    };
    // Zero seconds is shown as a bare 0, while 1 to 9 get a leading zero. `1:0` is therefore the
    // expected text for a full minute.
    const Case cases[] = {{1, 0, "1:0"},   {1, 5, "1:05"},  {0, 9, "0:09"},
                          {0, 10, "0:10"}, {0, 59, "0:59"}, {0, 0, "0:0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Level36Work::display(c.minutes, c.seconds), c.shown);
}

TEST_F(CountdownTest, AMinuteRunsOutAndKillsThePlayer) {
    Level36Work* work = add(true);
    frames(1);
    EXPECT_EQ(work->Timer.get(), timer);
    EXPECT_TRUE(timer->active_self());
    EXPECT_EQ(text->text, "1:0");
    advance(1.05);
    EXPECT_EQ(text->text, "0:59");
    advance(50);
    EXPECT_EQ(text->text, "0:09");
    EXPECT_EQ(stat->result(), Result::None);
    // 1.05 + 50 + 9 = 60.05 s, just after the last second is taken off.
    advance(9);
    EXPECT_EQ(work->time, 0);
    EXPECT_EQ(stat->result(), Result::Failure);
    EXPECT_FALSE(work->TimeFlag);
}

TEST_F(CountdownTest, NoFlagOrNoTargetsLeftStopsTheClock) {
    Level36Work* idle = add(false);
    advance(5);
    EXPECT_EQ(idle->time, 60);
    EXPECT_EQ(text->text, "1:0");

    TearDown();
    SetUp();
    Level36Work* work = add(true);
    advance(10.05);
    EXPECT_EQ(work->time, 50);
    // Emptying the count stops the clock at 50. The 70 s that follow are more than the clock had
    // left, so a clock still running would have reached zero.
    counter->TotalEnemies = 0;
    advance(70);
    EXPECT_EQ(work->time, 50);
    EXPECT_EQ(stat->result(), Result::Success); // the count's own win, not the clock's failure
}

// --- the rooftop sniper ---

class RooftopSniperTest : public BraveHeartScriptsTest {
protected:
    int targets() const override { return 1; }
    void SetUp() override {
        BraveHeartScriptsTest::SetUp();
        player = Runtime::create_object("player");
        sniper = mortal("Rooftop Sniper", "floor");
        gun = Runtime::create_object("Enemy Gun1", sniper);
        // The tests reach the flash as `child(0)`, so it has to be the gun's first child.
        Runtime::create_object("Muzzle Flash", gun)->set_active(false);
        work = lvl->object().add_component<Level54Work>();
        work->player = ref(player);
        work->enemy1 = ref(sniper);
        // The drain depends on this flag, as WithoutTheEditorFlagNothingDrains shows by clearing
        // it before the first frame.
        work->Flag1 = true;
    }

    SceneObject* player = nullptr;
    SceneObject* sniper = nullptr;
    SceneObject* gun = nullptr;
    Level54Work* work = nullptr;
};

TEST_F(RooftopSniperTest, HeTakesAimAtFiveSecondsAndKillsASlowPlayerAtTen) {
    frames(1);
    EXPECT_TRUE(param(sniper, "Rifle_Idle"));
    EXPECT_EQ(ReturnFire::current.get(), work);
    advance(0.45);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    // The player loses 5 every half second, first at 0.5 s. From 100 that takes 20 steps, so death
    // falls at 10 s.
    advance(0.1);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 95);
    advance(4.4); // 4.95 s
    EXPECT_FALSE(param(sniper, "Shoot"));
    advance(0.1);
    EXPECT_TRUE(param(sniper, "Shoot"));
    EXPECT_FALSE(gun->child(0)->active_self());
    advance(1.05); // 6.1 s: the first flash
    EXPECT_TRUE(gun->child(0)->active_self());
    advance(0.2);
    EXPECT_FALSE(gun->child(0)->active_self());
    // At 9.85 s 19 steps are done and 5 health is left; the step at 10 s takes it to zero.
    advance(3.55); // 9.85 s
    EXPECT_GT(work->PlayerHealth, 0);
    EXPECT_EQ(stat->result(), Result::None);
    advance(0.2);
    EXPECT_LE(work->PlayerHealth, 0);
    EXPECT_TRUE(work->DeadFlag);
    EXPECT_EQ(stat->result(), Result::Failure);
}

TEST_F(RooftopSniperTest, AQuickKillStopsTheDrainAndTheAim) {
    advance(3.05);
    // Marks the shot as decisive before the sniper's health drops, so both are in place when the
    // scripts next run. Six steps were taken by 3.05 s, which leaves 100 - 30 = 70.
    Gun::Var1 = 1; // the shot that decides the mission
    kill(sniper);
    advance(15);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 70);
    EXPECT_FALSE(work->DeadFlag);
    EXPECT_NE(stat->result(), Result::Failure);
    // The value is static and would carry over into later tests. The checks above are EXPECTs,
    // which do not leave the function on failure, so the reset is reached.
    Gun::Var1 = 0;
}

TEST_F(RooftopSniperTest, WithoutTheEditorFlagNothingDrains) {
    work->Flag1 = false;
    advance(12);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    EXPECT_EQ(stat->result(), Result::None);
}

// --- the agent at gunpoint ---

class GunpointTest : public BraveHeartScriptsTest {
protected:
    int targets() const override { return 1; }
    // Builds the same scene for either level script; the script type is the template argument. The
    // refs and `Flag1` are set before a frame runs.
    template <class Script> Script* stage(bool flag1) {
        SceneObject* player = Runtime::create_object("player");
        spy = mortal("Agent", "floor1");
        spy->add_component<FailDueToInnocentKill>();
        spy->transform().set_position({10, 0, 30});
        enemy = mortal("Phone Man", "Criminal");
        enemy->add_component<FailDueToInnocentKill>();
        // He begins as a bystander, with the innocent rule on and the target counter off. The
        // script swaps the two when he draws at 2 s.
        enemy->add_component<DecreaseCounter>()->set_enabled(false);
        phone = Runtime::create_object("Phone", enemy);
        // Phone and pistol start the opposite way round from the first scene, so the checks after
        // one frame show the script's own doing.
        phone->set_active(false);
        pistol = Runtime::create_object("Pistol", enemy);
        extra = person("Bystander");
        controls = Runtime::create_object("controller_panel");
        stat->controller_panel = ref(controls);
        auto* work = lvl->object().add_component<Script>();
        work->player = ref(player);
        work->agent = ref(spy);
        work->enemy = ref(enemy);
        work->enemy_gun = ref(pistol);
        work->enemy_mobile = ref(phone);
        work->extra1 = ref(extra);
        work->Flag1 = flag1;
        return work;
    }

    SceneObject* spy = nullptr;
    SceneObject* enemy = nullptr;
    SceneObject* phone = nullptr;
    SceneObject* pistol = nullptr;
    SceneObject* extra = nullptr;
    SceneObject* controls = nullptr;
};

TEST_F(GunpointTest, HeDrawsTurnsTargetAndHoldsTheAgent) {
    stage<Level55Work>(false);
    frames(1);
    EXPECT_TRUE(phone->active_self());
    EXPECT_FALSE(pistol->active_self());
    advance(2.05);
    EXPECT_FALSE(phone->active_self());
    EXPECT_TRUE(pistol->active_self());
    EXPECT_FALSE(enemy->get_component<FailDueToInnocentKill>()->enabled());
    EXPECT_TRUE(enemy->get_component<DecreaseCounter>()->enabled());
    EXPECT_TRUE(param(extra, "Praying"));
    // He stands at the origin and turns about the vertical axis: atan(10 / 30) is 18.43 degrees.
    EXPECT_NEAR(enemy->transform().euler_angles().y, 18.43f, 0.1f); // towards (10, 30)
    EXPECT_FALSE(param(spy, "Hands Up"));
    advance(3.05); // 5.1 s
    EXPECT_TRUE(param(enemy, "Pistol Ready"));
    EXPECT_FALSE(agent(enemy)->enabled());
    EXPECT_TRUE(param(spy, "Hands Up"));
    EXPECT_FALSE(agent(spy)->enabled());
    EXPECT_TRUE(param(spy, "Stand"));
}

TEST_F(GunpointTest, TheAgentIsShotWhenHisTimeRunsOut) {
    struct Case {
        const char* script;
        bool flag1;
        double dies_at;
        bool controls_hidden;
    };
    // `Flag1` brings the death in Level55Work forward from 11.9 to 5.9 s. The checks sit 0.1 s
    // before and after each time, so a change of timing in the scripts has to be matched here.
    const Case cases[] = {
        {"Level55Work", false, 11.9, true},
        {"Level55Work", true, 5.9, true},
        {"Level56Work", false, 7.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.flag1 ? " early" : ""));
        TearDown();
        SetUp();
        // The two scripts share the base AgentAtGunpoint. One branch is cast to it so that the
        // conditional has a single type.
        AgentAtGunpoint* work = std::string(c.script) == "Level55Work"
                                    ? static_cast<AgentAtGunpoint*>(stage<Level55Work>(c.flag1))
                                    : stage<Level56Work>(c.flag1);
        advance(c.dies_at - 0.1);
        EXPECT_FALSE(work->DeadFlag);
        EXPECT_GT(work->PlayerHealth, 0);
        EXPECT_EQ(stat->result(), Result::None);
        advance(0.2);
        EXPECT_TRUE(work->DeadFlag);
        EXPECT_EQ(stat->result(), Result::Failure); // the agent's own death handling
        EXPECT_EQ(controls->active_self(), !c.controls_hidden);
    }
}

TEST_F(GunpointTest, ADecisiveShotStopsTheAgentsClock) {
    AgentAtGunpoint* work = stage<Level55Work>(false);
    // Each step costs the agent 10, so two of them leave 80. That value must still stand 15 s
    // later, well past 11.9 s, when he would have died.
    advance(4.05); // two steps taken
    Gun::Var1 = 1;
    kill(enemy);
    advance(15);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 80);
    EXPECT_FALSE(work->DeadFlag);
    EXPECT_GT(hp_of(spy), 0);
    Gun::Var1 = 0;
}

TEST_F(GunpointTest, AnEnemyShotBeforeHeDrawsNeverHoldsTheAgent) {
    AgentAtGunpoint* work = stage<Level56Work>(false);
    // At 1 s the enemy has not drawn yet, which happens at 2 s. The 12 s that follow pass 7.4 s,
    // the time at which Level56Work would have had the agent shot.
    advance(1);
    kill(enemy);
    advance(12);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    EXPECT_FALSE(param(spy, "Hands Up"));
}

} // namespace
} // namespace veltrane::test
