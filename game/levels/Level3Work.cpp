/*
 * Plays a bag handover as a chain of delayed steps, each scheduling what follows. The dog runs
 * until dog_stop, which puts the bag down and schedules both end_barking and walk; from walk the
 * man's part goes on through pick_up to swap_bags and walk_on. His steps each test just_run when
 * they are due, so setting it midway ends his part, while the dog still finishes barking and runs
 * on.
 */
#include "game/levels/Level3Work.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"

namespace veltrane {

namespace {

// The walk switch is turned on in either case; the agent's speed, 1.5 or 0, decides whether the
// dog moves.
void dog_moves(SceneObject* dog, bool moving) {
    if (auto* ai = dog->get_component_in_parent<Behaviour_AI>()) ai->walk = true;
    if (auto* agent = dog->get_component_in_parent<NavMeshAgent>())
        agent->speed = moving ? 1.5f : 0;
}

void bark(SceneObject* dog, bool on) {
    if (auto* sound = dog->get_component<AudioSource>()) sound->set_enabled(on);
}

void walk_fun(const Ref<SceneObject>& character) {
    if (!character) return;
    if (auto* ai = character->get_component_in_children<Behaviour_AI>(true)) ai->walk_fun();
}

} // namespace

void Level3Work::describe(TypeBuilder<Level3Work>& t) {
    using L = Level3Work;
    t.field("Dog", &L::Dog)
        .field("dog_stoping_time", &L::dog_stoping_time)
        .field("DogsBag", &L::DogsBag)
        .field("RealBag", &L::RealBag)
        .field("RealBag2", &L::RealBag2)
        .field("RealTarget", &L::RealTarget)
        .field("pasive_Target2", &L::pasive_Target2)
        .field("just_run", &L::just_run)
        .field("flag", &L::flag)
        .op("dog_stop", &L::dog_stop)
        .op("end_barking", &L::end_barking)
        .op("walk", &L::walk)
        .op("pick_up", &L::pick_up)
        .op("swap_bags", &L::swap_bags)
        .op("walk_on", &L::walk_on);
}

void Level3Work::awake() {
    instance = ref(this);
}

void Level3Work::start() {
    if (Dog) {
        staging::set_bool(Dog, "Run", true);
        dog_moves(Dog.get(), true);
    }
    invoke("dog_stop", dog_stoping_time);
}

void Level3Work::dog_stop() {
    // Without a dog the whole scene ends here, since the man's walk is scheduled further down.
    if (!Dog) return;
    bark(Dog.get(), true);
    if (auto* agent = Dog->get_component_in_parent<NavMeshAgent>()) agent->speed = 0;
    staging::set_bool(Dog, "Run", false);
    staging::set_bool(Dog, "Barking", true);
    // Hiding one bag and showing the other in the same call makes it look dropped.
    if (DogsBag) DogsBag->set_active(false);
    if (RealBag) RealBag->set_active(true);
    // Counted from the dog's stop, the man sets off at 0.5 s, picks up at 7 s (0.5 + 6.5), has the
    // bag in hand at 9 s and walks on at 10 s; the barking ends at 4 s.
    if (!just_run) invoke("walk", 0.5f);
    invoke("end_barking", 4);
}

void Level3Work::end_barking() {
    if (!Dog) return;
    staging::set_bool(Dog, "Barking", false);
    staging::set_bool(Dog, "Run", true);
    dog_moves(Dog.get(), true);
    bark(Dog.get(), false);
}

void Level3Work::walk() {
    // Tested again because just_run may have been set in the half second since dog_stop.
    if (just_run) return;
    walk_fun(RealTarget);
    walk_fun(pasive_Target2);
    invoke("pick_up", 6.5f);
}

void Level3Work::pick_up() {
    if (!RealTarget || just_run) return;
    staging::set_agent_speed(RealTarget.get(), 0);
    staging::set_bool(RealTarget, "Pick", true);
    staging::set_bool(RealTarget, "Walk", false);
    // The collider, the innocent rule and the target counter switch over in one call, so there is
    // no moment between steps when he counts as both passer-by and target.
    if (auto* head = RealTarget->get_component_in_children<BoxCollider>(true))
        head->set_enabled(true);
    if (auto* innocent = RealTarget->get_component<FailDueToInnocentKill>())
        innocent->set_enabled(false);
    if (auto* target = RealTarget->get_component<DecreaseCounter>()) target->set_enabled(true);
    staging::retag(RealTarget.get(), "floor");
    // The bag changes a second before he walks on, so he leaves with it in hand.
    invoke("swap_bags", 2);
    invoke("walk_on", 3);
}

void Level3Work::swap_bags() {
    if (just_run) return;
    if (RealBag) RealBag->set_active(false);
    if (RealBag2) RealBag2->set_active(true);
}

void Level3Work::walk_on() {
    if (just_run) return;
    walk_fun(RealTarget);
    staging::set_bool(RealTarget, "Walk", true);
    staging::set_bool(RealTarget, "Pick", false);
}

VELTRANE_REGISTER(Level3Work)

} // namespace veltrane
