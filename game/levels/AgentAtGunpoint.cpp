/*
 * Plays a hold-up as a chain of timers. start() schedules Draw and AgentStops, and Draw in turn
 * schedules Aim and the main countdown, so a Draw that finds either man dead leaves those two out.
 * The countdowns and update() meet in PlayerHealth: the routines run it down, and update() turns 0
 * into the agent's death, once. The virtual hooks supply the step period and the two points on
 * which missions differ.
 */
#include "game/levels/AgentAtGunpoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageRecord.h"
#include "game/characters/ReturnFire.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

namespace {

Behaviour_AI* controller(const Ref<SceneObject>& man) {
    return man ? man->get_component<Behaviour_AI>() : nullptr;
}

// At the enemy's own height, so he does not tilt towards a man standing lower.
void face_agent(const Ref<SceneObject>& enemy, const Ref<SceneObject>& agent) {
    if (enemy && agent) ReturnFire::face(*enemy, agent->transform().position());
}

} // namespace

void AgentAtGunpoint::describe(TypeBuilder<AgentAtGunpoint>& t) {
    using L = AgentAtGunpoint;
    t.field("player", &L::player)
        .field("agent", &L::agent)
        .field("enemy", &L::enemy)
        .field("enemy_gun", &L::enemy_gun)
        .field("enemy_mobile", &L::enemy_mobile)
        .field("extra1", &L::extra1)
        .field("Flag1", &L::Flag1)
        .field("DeadFlag", &L::DeadFlag)
        .field("PlayerHealth", &L::PlayerHealth)
        .op("AgentStops", &L::AgentStops)
        .op("Draw", &L::Draw)
        .op("Aim", &L::Aim);
}

void AgentAtGunpoint::awake() {
    if (const mission_briefing_script* briefing = mission_briefing_script::instance.get())
        player = briefing->player;
}

void AgentAtGunpoint::start() {
    if (enemy_gun) enemy_gun->set_active(false);
    if (enemy_mobile) enemy_mobile->set_active(true);
    // Draw comes at 2 s and schedules Aim 3 s later, so Aim and this stop both fall due at 5 s.
    invoke("AgentStops", agent_stop_delay);
    invoke("Draw", draw_delay);
    // Works on the same PlayerHealth as the countdown Draw starts, so while both run the agent
    // loses 10 points to each per period.
    if (Flag1 && staging::alive(enemy))
        start_routine("EarlyCountdown",
                      staging::run_down(PlayerHealth, step, early_countdown_delay, step_period()));
}

void AgentAtGunpoint::AgentStops() {
    if (Behaviour_AI* ai = controller(agent)) ai->idle_fun();
    staging::set_bool(agent, "Stand", true);
}

void AgentAtGunpoint::Draw() {
    // Checked at the draw itself, since either man may have died in the 2 s before it. Nothing
    // further is scheduled then.
    if (!staging::alive(enemy) || !staging::alive(agent)) return;
    if (enemy_gun) enemy_gun->set_active(true);
    if (enemy_mobile) enemy_mobile->set_active(false);
    if (Behaviour_AI* ai = controller(enemy)) ai->run_fun();
    // From here on he is the target, no longer a bystander.
    if (auto* innocent = enemy->get_component<FailDueToInnocentKill>())
        innocent->set_enabled(false);
    if (auto* target = enemy->get_component<DecreaseCounter>()) target->set_enabled(true);
    face_agent(enemy, agent);
    if (Behaviour_AI* ai = controller(extra1)) ai->idle_fun();
    staging::set_bool(extra1, "Praying", true);
    invoke("Aim", aim_delay);
    // A full PlayerHealth of 100 lasts ten steps of 10; step_period() therefore sets how long the
    // player has.
    start_routine("Countdown",
                  staging::run_down(PlayerHealth, step, countdown_delay, step_period()));
}

void AgentAtGunpoint::Aim() {
    if (Behaviour_AI* ai = controller(enemy)) ai->idle_fun();
    staging::enable_agent(enemy, false);
    staging::set_bool(enemy, "Pistol Ready", true);
    // Turned again because the enemy has been running since Draw faced him to the agent.
    face_agent(enemy, agent);
    staging::set_bool(agent, "Hands Up", true);
    if (halt_agent_at_gunpoint()) staging::enable_agent(agent, false);
}

void AgentAtGunpoint::update() {
    // A decisive shot already fired holds the agent's death back, even with PlayerHealth at 0.
    // DeadFlag keeps the steps below from repeating each frame.
    if (!player || PlayerHealth > 0 || DeadFlag || !staging::no_decisive_shot()) return;
    DeadFlag = true;
    if (agent)
        if (DamageRecord* record = agent->get_component<DamageRecord>()) record->hp = 0;
    if (hide_controls_on_death())
        if (GameStat* stat = mission::game_stat())
            if (stat->controller_panel) stat->controller_panel->set_active(false);
}

VELTRANE_REGISTER(AgentAtGunpoint)

} // namespace veltrane
