// The level's cues for a named operation: a character reaching a volume, an object shown.
#include "game/levels/SceneEvent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class SceneEventTest : public LevelScriptFixture {
protected:
    // A character with a head box below it, as the kit's characters are built.
    SceneObject* character(const std::string& name) {
        // person() supplies the character and this adds a body collider to its root and a second
        // collider on a child. head_of() reads child 0, so the head must stay the first child.
        SceneObject* o = person(name);
        o->add_component<SphereCollider>(); // the body
        SceneObject* head = Runtime::create_object("Head");
        head->set_parent(o);
        head->add_component<BoxCollider>();
        return o;
    }
    static Collider& head_of(SceneObject* o) { return *o->child(0)->get_component<Collider>(); }

    SceneEvent* cue(SceneObject* arriving, SceneObject* receiver, const std::string& op,
                    bool active = true) {
        SceneObject* o = Runtime::create_object("Cue");
        // Hidden until its fields are set, so activation finds Arriving, Receiver and Operation
        // filled in. With active false the object stays hidden and the test shows it later.
        o->set_active(false);
        auto* box = o->add_component<BoxCollider>();
        box->is_trigger = true;
        auto* event = o->add_component<SceneEvent>();
        event->Arriving = ref(arriving);
        event->Receiver = ref(receiver);
        event->Operation = op;
        o->set_active(active);
        return event;
    }
};

TEST_F(SceneEventTest, OnlyTheNamedCharacterArrivingRunsTheOperationAndOnceOnlyWhenLatched) {
    SceneObject* steve = character("Steve");
    SceneObject* other = character("Someone Else");
    auto* ai = steve->get_component<Behaviour_AI>();
    SceneEvent* event = cue(steve, steve, "run_fun");
    frames(1);
    EXPECT_FALSE(ai->run) << "waiting for an arrival, being shown is no cue";

    event->on_trigger_enter(head_of(other));
    EXPECT_FALSE(ai->run);
    event->on_trigger_enter(head_of(steve)); // his head box counts as him
    EXPECT_TRUE(ai->run);

    ai->run = false;
    // The flag was cleared by hand, so a second run would show up here. The body collider is used
    // this time, so the latch holds across both of his colliders.
    event->on_trigger_enter(*steve->get_component<Collider>());
    EXPECT_FALSE(ai->run) << "latched by once";
    event->once = false;
    event->on_trigger_enter(*steve->get_component<Collider>());
    EXPECT_TRUE(ai->run);
}

TEST_F(SceneEventTest, WithoutAnArrivalTheCueIsTheObjectBeingShownAndCarriesItsArgument) {
    SceneObject* gunman = character("Gunman");
    SceneEvent* event = cue(nullptr, gunman, "play", false);
    // Set after cue() has returned, which is still in time because the cue was built hidden and
    // has not been shown.
    event->Argument = "Run";
    frames(2);
    EXPECT_FALSE(anim(gunman)->is_in_state("Run"));
    event->object().set_active(true);
    // No frame passes after set_active(true), so the operation has to run during the activation
    // itself.
    EXPECT_TRUE(anim(gunman)->is_in_state("Run"));
}

} // namespace
} // namespace veltrane::test
