/*
 * Finds a character's components and acts on those that are there, and turns the code in
 * `Gun::Var1` into the yes or no answers that level scripts test. The setters go through
 * animator_of and agent_of, which give null for a null character, so callers need no checks of
 * their own. run_down and fail_lost_target read the rifle's code at the time they act, so a
 * decisive shot ends a countdown at its next check.
 */
#include "game/levels/LevelStaging.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/Gun.h"

namespace veltrane::staging {

Animator* animator_of(SceneObject* character) {
    return character ? character->get_component_in_children<Animator>(true) : nullptr;
}

void set_bool(SceneObject* character, std::string_view parameter, bool value) {
    if (Animator* anim = animator_of(character)) anim->set_bool(parameter, value);
}

void set_trigger(SceneObject* character, std::string_view parameter) {
    if (Animator* anim = animator_of(character)) anim->set_trigger(parameter);
}

bool alive(const Ref<SceneObject>& man) {
    if (!man || !man->active_in_hierarchy()) return false;
    const DamageRecord* record = man->get_component<DamageRecord>();
    return !record || !record->is_dead();
}

Routine run_down(float& health, float amount, float delay, float period) {
    co_await wait_seconds(delay);
    // The test comes before the subtraction, so health at exactly 0 still loses one step: 10 with
    // an amount of 5 goes to 5, 0 and -5, then the routine ends.
    while (health >= 0 && no_decisive_shot()) {
        health -= amount;
        co_await wait_seconds(period);
    }
}

NavMeshAgent* agent_of(SceneObject* character) {
    return character ? character->get_component_in_children<NavMeshAgent>(true) : nullptr;
}

void enable_agent(SceneObject* character, bool enabled) {
    if (NavMeshAgent* agent = agent_of(character)) agent->set_enabled(enabled);
}

bool no_decisive_shot() {
    return Gun::Var1 == 0;
}

bool rifle_failed() {
    return Gun::Var1 == 2;
}

bool fail_lost_target() {
    if (rifle_failed()) return false;
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->halt_everyone();
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
    return true;
}

} // namespace veltrane::staging
