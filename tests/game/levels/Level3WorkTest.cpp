// The dog and the bag: the dog's stop drops the bag, the man walks up and, at the pick-up, turns
// from a passer-by into the target; being spotted ends the staging wherever it stands.
#include "game/levels/Level3Work.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// Plays one staged scene against the clock. The man starts as a passer-by in each respect that
// is_target() reads, so the tests can tell a full change of role from none.
class Level3WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(1);
        level();
        dog = person("Dog");
        // Starts off, so finding it on at the dog's stop shows that the script switched it on.
        dog->add_component<AudioSource>()->set_enabled(false);
        man = person("Man", "floor1");
        man->add_component<FailDueToInnocentKill>();
        // Off while FailDueToInnocentKill is on; becoming the target swaps the two.
        man->add_component<DecreaseCounter>()->set_enabled(false);
        man->add_component<DamageManager>()->hp = 100;
        head = Runtime::create_object("Head", man);
        head->tag = "floor1";
        head->add_component<BoxCollider>()->set_enabled(false);
        friend_ = person("Companion", "floor1");
        script = Runtime::create_object("script_obj")->add_component<Level3Work>();
        script->Dog = ref(dog);
        // Sets the timeline for the tests: the dog stops at 3 s, the man sets off about half a
        // second later, and the pick-up comes 6.5 s after that, near 10 s.
        script->dog_stoping_time = 3;
        script->DogsBag = ref(Runtime::create_object("Dogs Bag", dog));
        script->RealBag = ref(Runtime::create_object("Bag On Ground"));
        script->RealBag->set_active(false);
        script->RealBag2 = ref(Runtime::create_object("Bag In Hand", man));
        script->RealBag2->set_active(false);
        script->RealTarget = ref(man);
        script->pasive_Target2 = ref(friend_);
        frames(1);
    }
    static bool walking(SceneObject* o) { return o->get_component<Behaviour_AI>()->walk; }
    // Five conditions must hold together: both tags, the swapped pair of components and the head
    // collider. A false result therefore means the change is incomplete, not that nothing changed,
    // which is why the spotted test also checks the tag itself.
    bool is_target() const {
        return man->tag == "floor" && head->tag == "floor" &&
               man->get_component<DecreaseCounter>()->enabled() &&
               !man->get_component<FailDueToInnocentKill>()->enabled() &&
               head->get_component<BoxCollider>()->enabled();
    }

    SceneObject *dog = nullptr, *man = nullptr, *head = nullptr, *friend_ = nullptr;
    Level3Work* script = nullptr;
};

TEST_F(Level3WorkTest, TheDogDropsTheBagAndTheManBecomesTheTargetWhenHePicksItUp) {
    EXPECT_EQ(Level3Work::instance.get(), script);
    EXPECT_TRUE(param(dog, "Run"));
    EXPECT_TRUE(walking(dog));
    EXPECT_FLOAT_EQ(agent(dog)->speed, 1.5f);

    // Each advance ends slightly past its event. The running total goes 3.05, 3.55, 7.05, 10.05,
    // 12.05 and 13.05 s, so a changed delay in the script shifts the later checks as well.
    advance(3.05);
    EXPECT_FLOAT_EQ(agent(dog)->speed, 0);
    EXPECT_TRUE(param(dog, "Barking"));
    EXPECT_FALSE(param(dog, "Run"));
    EXPECT_TRUE(dog->get_component<AudioSource>()->enabled());
    EXPECT_FALSE(script->DogsBag->active_self());
    EXPECT_TRUE(script->RealBag->active_self());
    // The man does not leave at the moment of the drop; his walk is found only at the next check,
    // half a second on.
    EXPECT_FALSE(walking(man));

    advance(0.5);
    EXPECT_TRUE(walking(man));
    EXPECT_TRUE(walking(friend_));
    EXPECT_FALSE(is_target());

    advance(3.5); // four seconds of barking
    EXPECT_FALSE(param(dog, "Barking"));
    EXPECT_TRUE(param(dog, "Run"));
    EXPECT_FLOAT_EQ(agent(dog)->speed, 1.5f);
    EXPECT_FALSE(dog->get_component<AudioSource>()->enabled());

    advance(3); // 6.5 s after the walk began
    EXPECT_TRUE(is_target());
    EXPECT_TRUE(param(man, "Pick"));
    EXPECT_FALSE(param(man, "Walk"));
    EXPECT_FLOAT_EQ(agent(man)->speed, 0);
    // The bag is still on the ground as the pick-up animation begins and changes places with the
    // one in his hand two seconds later.
    EXPECT_TRUE(script->RealBag->active_self());

    advance(2);
    EXPECT_FALSE(script->RealBag->active_self());
    EXPECT_TRUE(script->RealBag2->active_self());
    EXPECT_FLOAT_EQ(agent(man)->speed, 0);

    advance(1);
    EXPECT_TRUE(param(man, "Walk"));
    EXPECT_FALSE(param(man, "Pick"));
    EXPECT_FLOAT_EQ(agent(man)->speed, 1.5f);
}

TEST_F(Level3WorkTest, BeingSpottedStopsTheStagingWhereItStands) {
    struct Case {
        const char* when;
        double spotted_at; // seconds after the start
        bool walked;       // the man had set off
    };
    // One second is before the dog's stop at 3 s. Five seconds falls between the man setting off,
    // near 3.5 s, and the pick-up, near 10 s.
    for (const Case c :
         {Case{"before the dog stops", 1, false}, Case{"on the way to the bag", 5, true}}) {
        SCOPED_TRACE(c.when);
        // Pairs with the SetUp() the framework ran before the body, so each case starts its
        // timeline from zero.
        TearDown();
        SetUp();
        advance(c.spotted_at);
        script->just_run = true;
        // Runs to 16 s and 20 s, beyond the 13 s the full staging takes, so a step that was merely
        // delayed would still show up.
        advance(15);
        EXPECT_FALSE(is_target());
        EXPECT_EQ(man->tag, "floor1");
        EXPECT_FALSE(param(man, "Pick"));
        EXPECT_FALSE(script->RealBag2->active_self());
        // Being spotted neither starts nor stops his walk: in the first case he never left, in the
        // second he keeps going.
        EXPECT_EQ(walking(man), c.walked);
        // the dog still drops the bag and trots on
        EXPECT_TRUE(script->RealBag->active_self());
        EXPECT_TRUE(param(dog, "Run"));
    }
}

TEST_F(Level3WorkTest, TheDetectionReactionSetsJustRunAndSendsEveryoneRunning) {
    // The level number is stored before the detection logic is enabled, so it is in place when
    // that logic first runs.
    Prefs::set_int(keys::level_num, 32);
    mission_initial_work::instance->all_humans = {ref(man)};
    man->get_component<Behaviour_AI>()->can_run = true;
    // Nothing sets just_run by hand here; two frames of the enabled detection logic have to do it.
    ai->set_enabled(true);
    frames(2);
    EXPECT_TRUE(script->just_run);
    EXPECT_TRUE(man->get_component<Behaviour_AI>()->run);
}

TEST_F(Level3WorkTest, MissingPiecesAreSkipped) {
    // Leaves the object references unset, and 20 s outlasts the schedule, so each timed step meets
    // an empty reference. The fixture's script exists too; instance ends up at the one created
    // later.
    auto* bare = Runtime::create_object("Bare")->add_component<Level3Work>();
    bare->dog_stoping_time = 1;
    advance(20);
    EXPECT_EQ(Level3Work::instance.get(), bare);
}

} // namespace
} // namespace veltrane::test
