// Rick and his contact: Rick cannot be hit until the contact has stopped to talk; then the
// contact is a target too, and after ten seconds of talk they walk off unless a shot decided
// something. One down, the other runs if the scope is still up a second later.
#include "game/levels/Level26Work.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/levels/StopManForLevel26.h"
#include "game/weapon/Gun.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// Stages a meeting of two people who start in opposite states: Rick with his colliders off, the
// contact with his on and already walking. Tests move the script on with contact_stops(),
// Gun::Var1, the enemy counter and the clock, then read colliders, tags and movement flags.
class Level26WorkTest : public LevelScriptFixture {
protected:
    // Both targets are assigned before the closing frames(1), so the script's first frame already
    // sees them.
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(2);
        mission = level();
        rick = body("Rick", "Criminal", false);
        contact = body("Contact", "floor2", true);
        stop = contact->add_component<StopManForLevel26>();
        contact->get_component<Behaviour_AI>()->walk_fun();
        mission->all_humans = {ref(rick), ref(contact)};
        script = Runtime::create_object("script_obj")->add_component<Level26Work>();
        script->RealTarget1 = ref(rick);
        script->RealTarget2 = ref(contact);
        frames(1);
    }
    // Puts a capsule on the body and a box on the head, switched together by the solid argument.
    // The head is the first child created, which is what lets solid() and the tag checks reach it
    // as child(0).
    SceneObject* body(const std::string& name, const std::string& tag, bool solid) {
        SceneObject* o = person(name, tag);
        o->add_component<DamageManager>()->hp = 100;
        o->get_component<Behaviour_AI>()->can_run = true;
        o->add_component<CapsuleCollider>()->set_enabled(solid);
        SceneObject* head = Runtime::create_object("Head", o);
        head->tag = tag;
        head->add_component<BoxCollider>()->set_enabled(solid);
        return o;
    }
    static bool solid(SceneObject* o) {
        return o->get_component<CapsuleCollider>()->enabled() &&
               o->child(0)->get_component<BoxCollider>()->enabled();
    }
    static bool walking(SceneObject* o) { return o->get_component<Behaviour_AI>()->walk; }
    static bool running(SceneObject* o) { return o->get_component<Behaviour_AI>()->run; }
    // Calls the trigger handler directly, so nobody has to walk into the cube and the stop happens
    // at a moment the test picks.
    void contact_stops() {
        SceneObject* cube = Runtime::create_object("Stop Cube");
        auto* c = cube->add_component<BoxCollider>();
        c->is_trigger = true;
        stop->on_trigger_enter(*c);
    }

    mission_initial_work* mission = nullptr;
    SceneObject *rick = nullptr, *contact = nullptr;
    StopManForLevel26* stop = nullptr;
    Level26Work* script = nullptr;
};

TEST_F(Level26WorkTest, RickBecomesHittableWhenTheContactStopsAndTheyWalkOffTenSecondsLater) {
    // Three seconds without a stop show that time alone does not turn Rick's colliders on.
    advance(3);
    EXPECT_FALSE(solid(rick));
    contact_stops();
    frames(1);
    EXPECT_TRUE(solid(rick));
    EXPECT_EQ(contact->tag, "Criminal");
    EXPECT_EQ(contact->child(0)->tag, "Criminal");
    EXPECT_FALSE(script->FlagForAfterStopWork);
    EXPECT_TRUE(param(contact, "Talking"));

    // The two advances total 10.1 s of talk, so the checks fall on either side of the ten-second
    // mark.
    advance(9.8);
    EXPECT_FALSE(walking(rick));
    advance(0.3);
    EXPECT_TRUE(walking(rick));
    EXPECT_TRUE(walking(contact));
    EXPECT_FALSE(param(contact, "Talking"));
}

TEST_F(Level26WorkTest, ADecisiveShotDuringTheTalkKeepsThemThere) {
    contact_stops();
    frames(1);
    // Set one frame after the stop, with the talk already running; the 11 s that follow pass the
    // moment at which they would otherwise walk off.
    Gun::Var1 = 4;
    advance(11);
    EXPECT_FALSE(walking(rick));
    EXPECT_TRUE(param(contact, "Talking"));
}

TEST_F(Level26WorkTest, AHitOnATargetMakesRickHittableEvenBeforeTheMeeting) {
    frames(2);
    EXPECT_FALSE(solid(rick));
    Gun::Var1 = 5;
    frames(1);
    EXPECT_TRUE(solid(rick));
    // the meeting no longer turns the contact once a shot has decided something
    contact_stops();
    frames(1);
    EXPECT_EQ(contact->tag, "floor2");
}

TEST_F(Level26WorkTest, OneDownTheOtherRunsASecondLaterOnlyIfTheScopeIsStillUp) {
    for (const bool scope_up : {true, false}) {
        SCOPED_TRACE(scope_up);
        // The framework has already run SetUp() once before the body, so tearing down first keeps
        // the calls paired and gives each pass a new scene.
        TearDown();
        SetUp();
        contact_stops();
        advance(2.1);
        counter->TotalEnemies = 1;
        Gun::Active = scope_up;
        // 0.9 s and then 0.2 s more bracket the one-second delay, counted from the counter
        // dropping to 1.
        advance(0.9);
        EXPECT_FALSE(running(rick));
        advance(0.2);
        // Comparing with scope_up covers both passes: Rick runs in the first and stays in the
        // second.
        EXPECT_EQ(running(rick), scope_up);
    }
}

} // namespace
} // namespace veltrane::test
