// The prison yard's waves, the helicopter's deadline and the gangsters' table: when each rule
// fires, on whom, and what it leaves alone.
#include "game/characters/DamageManager.h"
#include "game/levels/CountEvent.h"
#include "game/levels/Level30Work.h"
#include "game/levels/Level31Work.h"
#include "game/levels/Level35Work.h"
#include "game/levels/LevelStaging.h"
#include "game/weapon/Gun.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::test {
namespace {

using Result = GameStat::Result;

class LevelScriptsTest : public LevelScriptFixture {
protected:
    // A counted character: animation, agent, behaviour controller and a damage record.
    SceneObject* target(const std::string& name) {
        SceneObject* o = person(name, "Criminal");
        o->add_component<DamageManager>()->hp = 100;
        auto* ai = o->get_component<Behaviour_AI>();
        // Both abilities are switched on, so a character who stays put in these tests is not held
        // back by lacking them.
        ai->can_run = ai->can_getscared = true;
        ai->anim = ref(anim(o));
        return o;
    }
    static Behaviour_AI* ai(SceneObject* o) { return o->get_component<Behaviour_AI>(); }
    // Changes the damage record alone. The enemy count does not follow from it here, so tests that
    // need a lower count set TotalEnemies themselves.
    static void kill(SceneObject* o) { o->get_component<DamageRecord>()->hp = 0; }
    // Both parts must hold: the result is a failure and the named display step is still pending. A
    // failure with a different step does not count.
    bool failed_with(const char* display_step) const {
        return stat->result() == Result::Failure && stat->is_invoking(display_step);
    }
};

class WavesTest : public LevelScriptsTest {
protected:
    void SetUp() override {
        LevelScriptsTest::SetUp();
        central(5);
        waves = Runtime::create_object("Script")->add_component<Level30Work>();
        // Listed by wave and not by name: slots 0 to 3 leave first, 4 to 6 second and 7 to 9 last.
        // inmates uses the same indexes, so running() can be compared with a wave pattern
        // directly.
        Ref<SceneObject>* slots[] = {&waves->WhiteAssasin1, &waves->WhiteAssasin2,
                                     &waves->BlackAssasin1, &waves->BlackAssasin2,
                                     &waves->WhiteAssasin3, &waves->WhiteAssasin4,
                                     &waves->WhiteAssasin5, &waves->BlackAssasin3,
                                     &waves->BlackAssasin4, &waves->BlackAssasin5};
        for (int i = 0; i < 10; ++i) {
            inmates.push_back(target("Inmate " + std::to_string(i + 1)));
            *slots[i] = ref(inmates.back());
        }
        frames(1);
    }
    // Which inmates are running, in slot order.
    std::vector<bool> running() const {
        std::vector<bool> r;
        for (SceneObject* o : inmates)
            r.push_back(ai(o)->run);
        return r;
    }
    Level30Work* waves = nullptr;
    std::vector<SceneObject*> inmates;
};

TEST_F(WavesTest, WithFiveLeftNobodyRuns) {
    // Longer than the roughly nine seconds in which all three waves leave once the count is low
    // enough.
    advance(12);
    EXPECT_EQ(running(), std::vector<bool>(10, false));
}

TEST_F(WavesTest, AtFourTheWavesLeaveOneThenTwoThenFiveSecondsApart) {
    kill(inmates[3]);          // a first-wave man already down stays down
    counter->TotalEnemies = 4; // before arming: the rule fires once armed
    // Checks at about 1.05 and 2.05 seconds bracket the first wave, 3.95 and 4.15 the second, two
    // seconds later, and 8.95 and 9.25 the third, five seconds after that. The fourth entry stays
    // false throughout, since that inmate was killed beforehand.
    advance(1.05);
    EXPECT_EQ(running(), std::vector<bool>(10, false));
    advance(1);
    const std::vector<bool> first = {true,  true,  true,  false, false,
                                     false, false, false, false, false};
    EXPECT_EQ(running(), first);
    advance(1.9);
    EXPECT_EQ(running(), first);
    advance(0.2);
    const std::vector<bool> second = {true, true, true,  false, true,
                                      true, true, false, false, false};
    EXPECT_EQ(running(), second);
    advance(4.8);
    EXPECT_EQ(running(), second);
    advance(0.3);
    EXPECT_EQ(running(),
              (std::vector<bool>{true, true, true, false, true, true, true, true, true, true}));
}

TEST_F(WavesTest, AMissingManLeavesTheRestOfHisWaveRunning) {
    // The slot is emptied, the object destroyed and the pointer erased, so nothing here still
    // refers to him. Erasing shifts the rest down: inmates[2] is now the man from slot 3, who is
    // also in the first wave.
    waves->WhiteAssasin2 = nullptr;
    Runtime::destroy(inmates[1]);
    inmates.erase(inmates.begin() + 1);
    // Three instead of four: the waves also start when the count is already below the threshold.
    counter->TotalEnemies = 3;
    advance(2.1);
    EXPECT_TRUE(ai(inmates[0])->run);
    EXPECT_TRUE(ai(inmates[2])->run);
}

TEST_F(WavesTest, AtZeroEveryoneStillStandingHalts) {
    advance(1.1);
    counter->TotalEnemies = 0;
    advance(0.2);
    // Looks for the pending halt call on each inmate, not for its effect, because the halt is
    // scheduled and has not necessarily run yet.
    for (SceneObject* o : inmates)
        EXPECT_TRUE(ai(o)->is_invoking("halt_invoke")) << o->name;
}

TEST_F(LevelScriptsTest, TheHelicopterDeadlineHasTwoChecksTenSecondsApart) {
    struct Row {
        const char* what;
        double shot_at; // seconds; negative: no shot
        int var1;
        bool fails;
    };
    // The rows place the shot around the checks at 120 and 130 seconds: none at all, one before
    // both, one between them, and one recorded with Var1 at 2 instead of 4. Only the missing shot
    // loses the mission.
    const Row rows[] = {
        {"no shot", -1, 0, true},
        {"decided before two minutes", 100, 4, false},
        {"decided in the grace period", 125, 4, false},
        {"innocent hit", 60, 2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        central(1);
        Runtime::create_object("Script")->add_component<Level31Work>();
        frames(1);
        if (r.shot_at >= 0) {
            advance(r.shot_at);
            Gun::Var1 = r.var1;
        }
        // Brings each row to 129.5 on the clock whatever its shot time; after a shot at 125 that
        // is about 4.5 seconds more.
        advance(129.5 - Time::time);
        // Holds for the row without a shot too, so missing the first check does not lose the
        // mission. The failure comes with the second, inside the next second.
        EXPECT_EQ(stat->result(), Result::None);
        advance(1);
        EXPECT_EQ(failed_with("MyFun4"), r.fails);
        TearDown();
    }
}

class TableTest : public LevelScriptsTest {
protected:
    void SetUp() override {
        LevelScriptsTest::SetUp();
        central(4);
        lvl = level();
        table = Runtime::create_object("Script")->add_component<Level35Work>();
        table->TargetGreen = ref(green = target("Green"));
        table->TargetBlack = ref(black = target("Black"));
        table->TargetWhite = ref(white = target("White"));
        table->TargetOrange = ref(orange = target("Orange"));
        lvl->enemy = lvl->all_humans = {ref(green), ref(black), ref(white), ref(orange)};
        // Pairs each prop field with its starting state: first guns and first chair shown, second
        // ones and Green's path hidden. The first entry spells out std::pair, which fixes the type
        // that the plain braces after it take.
        for (auto [field, shown] : {std::pair{&table->OrangeGun1, true},
                                    {&table->OrangeGun2, false},
                                    {&table->BlackGun1, true},
                                    {&table->BlackGun2, false},
                                    {&table->WhiteGun1, true},
                                    {&table->WhiteGun2, false},
                                    {&table->Chair1, true},
                                    {&table->Chair2, false},
                                    {&table->GreenPath, false}}) {
            SceneObject* o = Runtime::create_object("Prop");
            o->set_active(shown);
            *field = ref(o);
        }
        Runtime::create_object("Sniper")->tag = "PlayerCube";
        Runtime::create_object("Sniper 2")->tag = "PlayerCube2";
        // Green has to start seated, otherwise the later check that he has left the chair would
        // pass without any change.
        staging::set_bool(green, "Chair Sitting", true);
        frames(1);
    }
    mission_initial_work* lvl = nullptr;
    Level35Work* table = nullptr;
    SceneObject *green = nullptr, *black = nullptr, *white = nullptr, *orange = nullptr;
};

TEST_F(TableTest, AtThreeLeftTheGangPanicsAndGreenGetsUpOnce) {
    kill(white);
    counter->TotalEnemies = 3;
    // At one second the rule is not armed, at 2.1 it is, although the count has been at three the
    // whole time.
    advance(1);
    EXPECT_FALSE(param(black, "Nervous")); // not armed yet
    advance(1.1);
    for (SceneObject* o : {black, orange})
        EXPECT_TRUE(param(o, "Nervous")) << o->name;
    EXPECT_FALSE(param(green, "Chair Sitting"));
    EXPECT_TRUE(ai(green)->run);
    // Clears run by hand while the count is still three. Half a second later it is still false, so
    // the rule does not fire again.
    ai(green)->idle_fun();
    advance(0.5);
    EXPECT_FALSE(ai(green)->run);
}

TEST_F(TableTest, TheLastOneRunsOnlyWhereTheLevelAsksForIt) {
    for (bool flag1 : {false, true}) {
        SCOPED_TRACE(flag1 ? "flag1 set" : "flag1 unset");
        // Builds a new table for each value of flag1, so Orange's run flag from one pass cannot
        // leak into the next. flag1 and the deaths are applied after it, because they belong to
        // the new objects.
        SetUp();
        table->flag1 = flag1;
        for (SceneObject* o : {green, black, white})
            kill(o);
        counter->TotalEnemies = 1;
        advance(2.1);
        EXPECT_EQ(ai(orange)->run, flag1);
        TearDown();
    }
}

TEST_F(TableTest, TheSurvivorsOpenFireOnTheSniperAfterOneOfThemFalls) {
    struct Row {
        const char* down;
        bool green_nervous_and_runs;
    };
    for (const Row& r :
         {Row{"Green", false}, Row{"Black", true}, Row{"White", true}, Row{"Orange", true}}) {
        SCOPED_TRACE(r.down);
        SetUp();
        // Looked up after SetUp(), which has just made the four again; the names in the rows match
        // those given to target().
        SceneObject* fallen = Runtime::find(r.down);
        kill(fallen);
        // Called directly with the count still at 4, so the panic at three left stays out of it
        // and Green's nervousness below comes from this call.
        table->DoAnimation();
        // 1.4 and then 1.6 seconds bracket the moment when the chairs are swapped and the
        // survivors take up their second guns.
        advance(1.4);
        EXPECT_FALSE(table->Chair2->active_self());
        advance(0.2);
        for (SceneObject* o : {black, orange})
            EXPECT_EQ(param(o, "Firing Rifle"), o != fallen) << o->name;
        // White uses a different animation parameter from Black and Orange, so he is checked apart
        // from the loop.
        EXPECT_EQ(param(white, "Shoot"), white != fallen);
        EXPECT_EQ(table->BlackGun2->active_self(), black != fallen);
        // A fallen man keeps his first gun on show, since the swap to the second is made for
        // survivors.
        EXPECT_EQ(table->BlackGun1->active_self(), black == fallen);
        EXPECT_EQ(table->WhiteGun2->active_self(), white != fallen);
        EXPECT_EQ(table->OrangeGun2->active_self(), orange != fallen);
        EXPECT_FALSE(table->Chair1->active_self());
        EXPECT_TRUE(table->Chair2->active_self());
        EXPECT_EQ(param(green, "Nervous"), r.green_nervous_and_runs);
        // Reaches about 4.7 seconds after the call, by which time a surviving Green is running and
        // his path is shown. In the row where he is the one down, neither happens.
        advance(3.1);
        EXPECT_EQ(param(green, "Run"), r.green_nervous_and_runs);
        EXPECT_EQ(table->GreenPath->active_self(), r.green_nervous_and_runs);
        TearDown();
    }
}

TEST_F(TableTest, TheExecutionLosesOnlyWhileNobodyAtTheTableIsDown) {
    for (int left : {4, 3}) {
        SCOPED_TRACE(left);
        SetUp();
        SceneObject* hostages = Runtime::create_object("Characters");
        SceneObject* informer = person("Informer");
        informer->set_parent(hostages);
        // The informer is child 0 and these six become children 1 to 6, so child(6) below is the
        // last prop added.
        for (int i = 1; i < 7; ++i)
            Runtime::create_object("Hostage Prop " + std::to_string(i), hostages);
        counter->TotalEnemies = left;
        table->DieHostages();
        EXPECT_TRUE(param(informer, "Die"));
        EXPECT_TRUE(hostages->child(6)->active_self());
        frames(1);
        // The same execution is run twice: with 4 left nobody at the table is down and the mission
        // is lost, with 3 left it is not.
        EXPECT_EQ(failed_with("MyFun6"), left == 4);
        TearDown();
    }
}

TEST_F(LevelScriptsTest, ACountCueRunsItsOperationOnceWhenTheCountDrops) {
    central(4);
    SceneObject* receiver = target("Receiver");
    auto* cue = Runtime::create_object("Cue")->add_component<CountEvent>();
    cue->AtMost = 3;
    cue->Receiver = ref(receiver);
    cue->Operation = "run_fun";
    // Two frames at a count of 4, above AtMost, show that the cue waits for the drop and does not
    // run on being created.
    frames(2);
    EXPECT_FALSE(ai(receiver)->run);
    counter->TotalEnemies = 3;
    frames(1);
    EXPECT_TRUE(ai(receiver)->run);
    ai(receiver)->idle_fun();
    // Still within AtMost after the reset, so a cue that was not latched would set run again here.
    counter->TotalEnemies = 2;
    frames(2);
    EXPECT_FALSE(ai(receiver)->run);
}

} // namespace
} // namespace veltrane::test
