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
    if (!naveagent) naveagent = ref(get_component<NavMeshAgent>());
    if (!EnemyAnim) EnemyAnim = ref(get_component<Animator>());
    patrol::head_for(naveagent.get(), WalkingPoint, currentwalkpoint);
    Player = ref(Runtime::find_with_tag("Player"));
}

void Civilian::on_trigger_enter(Collider& other) {
    if (dead_) return;
    const std::string& tag = other.object().tag;
    if (tag == "Running") {
        flag = true;
        if (naveagent) naveagent->speed = 2;
        patrol::param(EnemyAnim.get(), "RunT", false);
    } else if (tag != "WalkPoint") {
        return;
    }
    start_routine("stop_and_move", stop_and_move());
}

Routine Civilian::stop_and_move() {
    if (FollowPlayer) co_return;
    currentwalkpoint = patrol::next_point(currentwalkpoint, WalkingPoint.size());
    patrol::param(EnemyAnim.get(), "Idle", true);
    patrol::agent_on(naveagent.get(), false);
    co_await wait_seconds(patrol::stop_seconds);
    patrol::param(EnemyAnim.get(), "Idle", false);
    patrol::agent_on(naveagent.get(), true);
    patrol::head_for(naveagent.get(), WalkingPoint, currentwalkpoint);
}

void Civilian::AlertEnemy() {
    if (!flag || dead_) return;
    flag = false;
    patrol::param(EnemyAnim.get(), "Run", true);
    patrol::agent_on(naveagent.get(), false);
    invoke("RunToSafety", 1);
}

void Civilian::RunToSafety() {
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
    if (Health <= 0) EnemyHit();
}

void Civilian::EnemyHit() {
    if (dead_) return;
    dead_ = true;
    stop_routine("stop_and_move");
    FollowPlayer = false;
    if (EnemyAnim) EnemyAnim->set_enabled(false);
    patrol::play(object(), EnemyDie, 1);
    patrol::agent_on(naveagent.get(), false);
    if (Blood) Blood->set_active(true);
    invoke("Vanish", 6);
}

void Civilian::Vanish() {
    object().set_active(false);
}

void Civilian::PlayerDied() {
    FollowPlayer = false;
    if (!EnemyAnim) return;
    const std::string& state = EnemyAnim->current_state_name();
    if (state == "Fire" || state == "Run") {
        EnemyAnim->set_bool("Fire", false);
        EnemyAnim->set_bool("Run", false);
        EnemyAnim->set_bool("Idle", true);
    }
}

VELTRANE_REGISTER(Civilian)

} // namespace veltrane
