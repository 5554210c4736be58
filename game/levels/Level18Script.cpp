/*
 * Stages a killing on a timer and, after a short grace period, the failure that follows from it.
 * KillVictim decides once whether the scene may happen, then sets the animations, the victim's
 * state, the crowd and the muzzle cycle, and schedules FailLate. With Time at 10, the shot falls
 * at 10 s and the loss at 12 s.
 */
#include "game/levels/Level18Script.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/LevelAIScript.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

bool staged_kill_due(const Ref<SceneObject>& target) {
    const LevelAIScript* detection = mission::level_ai();
    // A detection script that does not exist counts as not spotted; only an enabled one blocks the
    // kill.
    return target && !(detection && detection->enabled()) && staging::no_decisive_shot();
}

void Level18Script::describe(TypeBuilder<Level18Script>& t) {
    using L = Level18Script;
    t.field("RealTarget", &L::RealTarget)
        .field("BriefCaseMan", &L::BriefCaseMan)
        .field("Time", &L::Time)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile);
    t.op("KillVictim", &L::KillVictim).op("FailLate", &L::FailLate);
}

void Level18Script::start() {
    cycle_guns = {"Enemy Gun1"};
    cycle_endless = true;
    invoke("KillVictim", Time);
}

void Level18Script::KillVictim() {
    // Checked once, with no retry: if the kill is not due now, neither the shot nor FailLate
    // follows.
    if (!staged_kill_due(RealTarget)) return;
    if (BriefCaseMan) ReturnFire::face(*RealTarget, BriefCaseMan->transform().position());
    staging::set_bool(RealTarget, "Shoot", true);
    staging::set_bool(BriefCaseMan, "Death", true);
    // The shot agent stays down where he fell: marked dead before the street is told to run.
    if (BriefCaseMan)
        if (auto* agent = BriefCaseMan->get_component<Behaviour_AI>()) {
            agent->death_fun();
            agent->halt_position_only();
        }
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->run_fun();
    start_muzzle_cycle(0.5f);
    invoke("FailLate", 2);
}

void Level18Script::FailLate() {
    // Asked again because the player may have decided the mission during the 2 s since the shot.
    if (!staging::no_decisive_shot()) return;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

void Level18Script::fire_projectile(Vec3 from) {
    if (bullet_val == 1) spawn_projectile(Projectile, from, aim);
}

VELTRANE_REGISTER(Level18Script)

} // namespace veltrane
