/*
 * Drives a meeting between two targets from per-frame checks. One check makes the first man
 * hittable, another reacts once to the contact coming to a stop, and a third reacts once to a
 * single target being left. The last two hand over to delayed steps, which check the situation
 * again before they act.
 */
#include "game/levels/Level26Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/levels/StagingSteps.h"
#include "game/levels/StopManForLevel26.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/mission_initial_work.h"
#include "game/weapon/Gun.h"

namespace veltrane {

namespace {

void walk(const Ref<SceneObject>& character) {
    if (!character) return;
    if (auto* ai = character->get_component_in_children<Behaviour_AI>(true)) ai->walk_fun();
}

int targets_left() {
    const EnemyCounter* counter = EnemyCounter::instance.get();
    // Without a counter the result is -1, which never equals the 1 that update compares it with.
    return counter ? counter->TotalEnemies : -1;
}

} // namespace

void Level26Work::describe(TypeBuilder<Level26Work>& t) {
    using L = Level26Work;
    t.field("RealTarget1", &L::RealTarget1)
        .field("RealTarget2", &L::RealTarget2)
        .field("StartTimeToWalk", &L::StartTimeToWalk)
        .field("FlagForAfterStopWork", &L::FlagForAfterStopWork)
        .field("flag", &L::flag)
        .op("SetFlag", &L::SetFlag)
        .op("walk_away", &L::walk_away)
        .op("run_away", &L::run_away);
}

void Level26Work::enable_body(SceneObject* character) {
    if (!character) return;
    for (Collider* c : character->get_components_in_children<Collider>(true)) {
        // Triggers and other shapes keep their state; only solid capsules and boxes are switched
        // on.
        const ColliderShape shape = c->shape();
        if (!c->is_trigger && (shape == ColliderShape::Capsule || shape == ColliderShape::Box))
            c->set_enabled(true);
    }
}

void Level26Work::start() {
    // Set again here because the field is exposed to the scene, which could have stored false.
    FlagForAfterStopWork = true;
    invoke("SetFlag", 2);
}

void Level26Work::SetFlag() {
    flag = true;
}

void Level26Work::update() {
    if (Gun::Var1 == 5 && RealTarget1) enable_body(RealTarget1.get());

    if (staging::no_decisive_shot() && FlagForAfterStopWork && RealTarget2) {
        const auto* stop = RealTarget2->get_component<StopManForLevel26>();
        // The contact's own flag going false is the signal that he has stopped.
        if (stop && !stop->flag) {
            FlagForAfterStopWork = false;
            enable_body(RealTarget1.get());
            staging::retag(RealTarget2.get(), "Criminal");
            // With one target left there is no pair to walk off. A count of 2, or -1 for no
            // counter, still schedules the walk.
            if (targets_left() != 1) invoke("walk_away", 10);
        }
    }

    if (flag && targets_left() == 1) {
        // Cleared at once, or every frame of the following second would queue another run_away.
        flag = false;
        invoke("run_away", 1);
    }
}

void Level26Work::walk_away() {
    if (!staging::no_decisive_shot()) return;
    walk(RealTarget1);
    staging::set_bool(RealTarget2, "Talking", false);
    walk(RealTarget2);
}

void Level26Work::run_away() {
    // The flag is already spent, so if the gun is not active at this moment the run does not come
    // later.
    if (!Gun::Active) return;
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->run_fun();
}

VELTRANE_REGISTER(Level26Work)

} // namespace veltrane
