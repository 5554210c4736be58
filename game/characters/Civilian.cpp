/*
 * Carries a civilian through patrol, alarm and death, steps that hand over to each other partly
 * through delayed calls. start() sets it walking, and trigger volumes lead to the shared patrol
 * halt. AlertEnemy() startles it and schedules RunToSafety(); DamageTake() counts health down to
 * EnemyHit(), which schedules Vanish(). Once `dead_` is set, the alarm, damage and trigger steps
 * do nothing.
 */
#include "game/characters/Civilian.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/PatrolSteps.h"

namespace veltrane {

void Civilian::describe(TypeBuilder<Civilian>& t) {
    t.field("EnemyAnim", &Civilian::EnemyAnim)
        .field("WalkingPoint", &Civilian::WalkingPoint)
        .field("naveagent", &Civilian::naveagent)
        .field("currentwalkpoint", &Civilian::currentwalkpoint)
        .field("Player", &Civilian::Player)
        .field("FollowPlayer", &Civilian::FollowPlayer)
        .field("EnemyDie", &Civilian::EnemyDie)
        .field("Shoot", &Civilian::Shoot)
        .field("Health", &Civilian::Health)
        .field("Blood", &Civilian::Blood)
        .field("flag", &Civilian::flag)
        .field("Running", &Civilian::Running);
    t.op("AlertEnemy", &Civilian::AlertEnemy)
        .op("DamageTake", &Civilian::DamageTake)
        .op("EnemyHit", &Civilian::EnemyHit)
        .op("PlayerDied", &Civilian::PlayerDied)
        .op("RunToSafety", &Civilian::RunToSafety)
        .op("Vanish", &Civilian::Vanish);
}

void Civilian::start() {
    patrol::set_off(*this);
    Player = ref(Runtime::find_with_tag("Player"));
}

void Civilian::on_trigger_enter(Collider& other) {
    if (dead_) return;
    const std::string& tag = other.object().tag;
    if (tag == "Running") {
        // Reaching the refuge ends the alarm: with `flag` set again, a later alarm can start
        // another run.
        flag = true;
        if (naveagent) naveagent->speed = 2;
        patrol::param(EnemyAnim.get(), "RunT", false);
    } else if (tag != "WalkPoint") {
        return;
    }
    start_routine("stop_and_move", patrol::stop_and_move(*this));
}

void Civilian::AlertEnemy() {
    // A false `flag` means the alarm has already been raised, so a repeat doesn't schedule a
    // second run.
    if (!flag || dead_) return;
    flag = false;
    patrol::param(EnemyAnim.get(), "Run", true);
    patrol::agent_on(naveagent.get(), false);
    invoke("RunToSafety", 1);
}

void Civilian::RunToSafety() {
    // The character may have died in the second since the alarm.
    if (dead_) return;
    patrol::param(EnemyAnim.get(), "Run", false);
    patrol::param(EnemyAnim.get(), "RunT", true);
    NavMeshAgent* agent = naveagent.get();
    patrol::agent_on(agent, true);
    if (agent && Running) {
        agent->speed = 4;
        agent->set_destination(Running->transform().position());
    }
}

void Civilian::DamageTake(float damage) {
    if (dead_) return;
    Health -= damage;
    // From 100 health, hits of 60 and 40 leave exactly 0, which already counts as death.
    if (Health <= 0) EnemyHit();
}

void Civilian::EnemyHit() {
    if (dead_) return;
    dead_ = true;
    patrol::fall(*this);
    if (Blood) Blood->set_active(true);
    invoke("Vanish", 6);
}

void Civilian::Vanish() {
    object().set_active(false);
}

void Civilian::PlayerDied() {
    patrol::stand_down(*this);
}

VELTRANE_REGISTER(Civilian)

} // namespace veltrane
