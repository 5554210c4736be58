/*
 * Drives an escort from the first pair of guards to the helicopter. `spotted` provokes the guards
 * holding the way, `update` drains the player and starts the cut scene when the pair is gone, and
 * the `cut_scene_shown` and `cut_scene_over` hooks move the agent on. `white_screen_work_on`
 * starts the ending routine, which finishes by calling `CompleteFun`. `Flag` is true while the
 * current guards may still be provoked, and `before_cut_scene_bool` picks the drain rule.
 */
#include "game/levels/Level53Work.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/heli_fly.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/missions/briefing_cam_work.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/Gun.h"

namespace veltrane {

namespace {
briefing_cam_work* follow_of(const Ref<SceneObject>& camera) {
    return camera ? camera->get_component<briefing_cam_work>() : nullptr;
}
} // namespace

void Level53Work::describe(TypeBuilder<Level53Work>& t) {
    using L = Level53Work;
    t.field("enemy1", &L::enemy1)
        .field("enemy2", &L::enemy2)
        .field("enemy3", &L::enemy3)
        .field("box1", &L::box1)
        .field("box2", &L::box2)
        .field("shift_agent_point", &L::shift_agent_point)
        .field("end_scene_from_point", &L::end_scene_from_point)
        .field("end_scene_to_point", &L::end_scene_to_point)
        .field("agent_ending_position_point", &L::agent_ending_position_point)
        .field("helicopter", &L::helicopter)
        .field("EnemyGun1", &L::EnemyGun1)
        .field("EnemyGun2", &L::EnemyGun2)
        .field("EnemyGun3", &L::EnemyGun3)
        .field("run_to_cover_bool", &L::run_to_cover_bool)
        .field("agent_behaviour_ai", &L::agent_behaviour_ai)
        .field("before_cut_scene_bool", &L::before_cut_scene_bool);
    t.op("HaltAgent", &L::HaltAgent)
        .op("AgentRun", &L::AgentRun)
        .op("AgentCover", &L::AgentCover)
        .op("FollowOn", &L::FollowOn)
        .op("spotted", &L::spotted)
        .op("white_screen_work_on", &L::white_screen_work_on);
}

void Level53Work::awake() {
    // Published before the base `awake`, so code run from there can already reach the level.
    instance = ref(this);
    before_cut_scene_bool = true;
    EscortUnderFire::awake();
}

void Level53Work::start() {
    EscortUnderFire::start();
    invoke("HaltAgent", 0.1f);
}

void Level53Work::HaltAgent() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->halt_invoke();
}
void Level53Work::AgentRun() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->run_fun();
}
void Level53Work::AgentCover() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->cover_idle_180_fun();
}
void Level53Work::FollowOn() {
    if (briefing_cam_work* follow = follow_of(cut_scene_cam)) follow->set_enabled(true);
}

void Level53Work::pair_fire() {
    // Cleared even if just one of the two remains, so their shooter cycles are not started twice.
    Flag = false;
    if (enemy1) {
        take_aim(*enemy1, false);
        start_shooter_cycle(0, enemy1, EnemyGun1, 1, 2);
    }
    if (enemy2) {
        take_aim(*enemy2, false);
        start_shooter_cycle(1, enemy2, EnemyGun2, 1, 2);
    }
}

void Level53Work::spotted() {
    for (const Ref<SceneObject>* guard : {&enemy1, &enemy2})
        if (Behaviour_AI* ai = ai_of(*guard)) {
            ai->idle_fun();
            // The first guard found provokes both; on the second pass `Flag` is already false.
            if (Flag) pair_fire();
        }
    // Tests `enemy2` alone, but a living `enemy1` has had first claim on `Flag` in the loop above.
    if (!enemy2 && enemy3) {
        if (Behaviour_AI* ai = ai_of(enemy3)) ai->idle_fun();
        if (Flag) {
            take_aim(*enemy3, true);
            start_shooter_cycle(2, enemy3, EnemyGun3, 1, 2);
        }
        Flag = false;
    }
}

void Level53Work::update() {
    if (Flag1 && !enemy1 && !enemy2) {
        Flag1 = false;
        // Rearms `spotted` for the last guard and, as the drain below needs `Flag` false, stops
        // the drain until he is provoked.
        Flag = true;
        before_cut_scene_bool = false;
        if (Behaviour_AI* ai = ai_of(enemy3)) ai->can_shoot = true;
        clear_overlay(alphacolor);
        if (Behaviour_AI* ai = agent_behaviour_ai.get()) ai->sneak_wall_walk_mirror = false;
        run_to_cover_bool = true;
        mission::show(box1, false);
        mission::show(box2, false);
        // Navigation and animator are switched on first, so that both are running when the move
        // order is given.
        staging::enable_agent(agent, true);
        if (Animator* anim = staging::animator_of(agent.get())) anim->set_enabled(true);
        if (Behaviour_AI* ai = ai_of(agent)) ai->move_to_cover_point_fun();
        start_cut_scene("clear the way for our Agent", "one more enemy blocking the way", true);
    }
    if (!Flag && PlayerDeadFlag && Gun::Active) {
        // Before the cut scene the pair's fire counts even while the player's bullet flies.
        const bool under_fire =
            before_cut_scene_bool ? (enemy1 || enemy2) : (enemy3 && !player_bullet_in_flight());
        if (under_fire) {
            PlayerHealth -= drain_per_step;
            // The overlay stops at 1 however long the fire lasts.
            alphacolor.a = std::min(1.0f, alphacolor.a + overlay_per_step);
            paint_blood(alphacolor);
        }
    }
    report_death();
}

void Level53Work::cut_scene_shown() {
    put_at(agent, shift_agent_point);
    if (briefing_cam_work* follow = follow_of(cut_scene_cam)) {
        // Holds the camera's follow script off for 3 s, until `FollowOn` enables it again.
        follow->set_enabled(false);
        invoke("FollowOn", 3);
    }
}

void Level53Work::cut_scene_over() {
    zoom_out();
    // Both times count from the end of the cut scene: 2 s to 12 s gives ten seconds of running.
    invoke("AgentRun", 2);
    invoke("AgentCover", 12);
}

void Level53Work::white_screen_work_on() {
    start_routine("ending", ending());
}

// Takes 6 s in all: the white panel is up for the first two while the agent is moved and the
// camera prepared, at 3 s he vanishes and the helicopter starts, and at 6 s the win is reported.
Routine Level53Work::ending() {
    clear_overlay(alphacolor);
    mission::show(white_cut_scene_panel, true);
    co_await wait_seconds(1);
    put_at(agent, agent_ending_position_point);
    if (Behaviour_AI* ai = ai_of(agent)) ai->idle_fun();
    mission::show(controls_panel, false);
    if (cut_scene_cam) {
        // The target is set before the camera object goes active, so it does not start out on the
        // old one.
        if (briefing_cam_work* follow = follow_of(cut_scene_cam))
            follow->target = end_scene_to_point;
        cut_scene_cam->set_active(true);
    }
    co_await wait_seconds(1);
    mission::show(white_cut_scene_panel, false);
    co_await wait_seconds(1);
    mission::show(agent, false);
    if (helicopter)
        if (heli_fly* flight = helicopter->get_component<heli_fly>()) {
            flight->set_enabled(true);
            flight->fly_bool = true;
        }
    co_await wait_seconds(3);
    if (GameStat* stat = mission::game_stat()) stat->CompleteFun();
}

VELTRANE_REGISTER(Level53Work)

} // namespace veltrane
