/*
 * Switches a character between behaviours by setting its state flags, animator parameters and
 * agent speed together. Awake applies the flags set in the editor, and update uses the moving
 * flags to feed waypoints to the agent and to notice arrival at the cover point. Shooting from
 * cover and the muzzle flicker are chains of delayed calls, in which each step schedules the next.
 * The operations share the flags, so what one leaves uncleared still affects update and the
 * operations that follow.
 */
#include "game/characters/Behaviour_AI.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/missions/mission_briefing_script.h"

namespace veltrane {

void Behaviour_AI::describe(TypeBuilder<Behaviour_AI>& t) {
    t.field("points", &Behaviour_AI::points)
        .field("destPoint", &Behaviour_AI::destPoint)
        .field("agent", &Behaviour_AI::agent)
        .field("anim", &Behaviour_AI::anim)
        .field("idle", &Behaviour_AI::idle)
        .field("death", &Behaviour_AI::death)
        .field("run", &Behaviour_AI::run)
        .field("scared", &Behaviour_AI::scared)
        .field("walk", &Behaviour_AI::walk)
        .field("goback", &Behaviour_AI::goback)
        .field("wait_for_bullet", &Behaviour_AI::wait_for_bullet)
        .field("can_run", &Behaviour_AI::can_run)
        .field("can_getscared", &Behaviour_AI::can_getscared)
        .field("can_walk", &Behaviour_AI::can_walk)
        .field("car_drive", &Behaviour_AI::car_drive)
        .field("can_shoot", &Behaviour_AI::can_shoot)
        .field("can_die_with_passive", &Behaviour_AI::can_die_with_passive)
        .field("can_go_back", &Behaviour_AI::can_go_back)
        .field("it_is_vehicle", &Behaviour_AI::it_is_vehicle)
        .field("crouch_sneak", &Behaviour_AI::crouch_sneak)
        .field("sneak_wall_walk", &Behaviour_AI::sneak_wall_walk)
        .field("sneak_wall_walk_mirror", &Behaviour_AI::sneak_wall_walk_mirror)
        .field("cover_idle_90", &Behaviour_AI::cover_idle_90)
        .field("cover_idle_180", &Behaviour_AI::cover_idle_180)
        .field("move_to_cover_point", &Behaviour_AI::move_to_cover_point)
        .field("gun_mine", &Behaviour_AI::gun_mine)
        .field("gunpoint", &Behaviour_AI::gunpoint)
        .field("gun_mine_2", &Behaviour_AI::gun_mine_2)
        .field("cover_point_location", &Behaviour_AI::cover_point_location);
    // The names passed to invoke further down are all registered here, so the two must be kept in
    // step when an operation is renamed.
    t.op("idle_fun", &Behaviour_AI::idle_fun)
        .op("walk_fun", &Behaviour_AI::walk_fun)
        .op("run_fun", &Behaviour_AI::run_fun)
        .op("crouch_sneak_fun", &Behaviour_AI::crouch_sneak_fun)
        .op("sneak_wall_walk_fun", &Behaviour_AI::sneak_wall_walk_fun)
        .op("sneak_wall_walk_mirror_fun", &Behaviour_AI::sneak_wall_walk_mirror_fun)
        .op("cover_idle_90_fun", &Behaviour_AI::cover_idle_90_fun)
        .op("cover_idle_180_fun", &Behaviour_AI::cover_idle_180_fun)
        .op("move_to_cover_point_fun", &Behaviour_AI::move_to_cover_point_fun)
        .op("take_cover_enemy", &Behaviour_AI::take_cover_enemy)
        .op("panic_fun", &Behaviour_AI::panic_fun)
        .op("goback_fun", &Behaviour_AI::goback_fun)
        .op("shoot_at_player", &Behaviour_AI::shoot_at_player)
        .op("shoot_at_player_fun2", &Behaviour_AI::shoot_at_player_fun2)
        .op("wait_for_bullet_fun", &Behaviour_AI::wait_for_bullet_fun)
        .op("passive_enemy_death_fun", &Behaviour_AI::passive_enemy_death_fun)
        .op("death_target_with_passive_fun", &Behaviour_AI::death_target_with_passive_fun)
        .op("death_target_with_passive_fun_invoke",
            &Behaviour_AI::death_target_with_passive_fun_invoke)
        .op("death_fun", &Behaviour_AI::death_fun)
        .op("halt_every_one", &Behaviour_AI::halt_every_one)
        .op("halt_invoke", &Behaviour_AI::halt_invoke)
        .op("halt_car", &Behaviour_AI::halt_car)
        .op("halt_not_car", &Behaviour_AI::halt_not_car)
        .op("halt_position_only", &Behaviour_AI::halt_position_only)
        .op("OnMuzzle", &Behaviour_AI::OnMuzzle)
        .op("OffMuzzle", &Behaviour_AI::OffMuzzle)
        .op("goto_cover_point_invoke", &Behaviour_AI::goto_cover_point_invoke)
        .op("shooting_enemy", &Behaviour_AI::shooting_enemy)
        .op("shooting_cover_enemy", &Behaviour_AI::shooting_cover_enemy)
        .op("ShootOn", &Behaviour_AI::ShootOn)
        .op("ShootOff", &Behaviour_AI::ShootOff)
        .op("bullet_projectile", &Behaviour_AI::bullet_projectile);
}

void Behaviour_AI::awake() {
    if (!agent) agent = ref(get_component<NavMeshAgent>());
    // The editor flags as set, before the behaviours below clear each other's.
    const bool e_idle = idle, e_run = run, e_walk = walk, e_crouch = crouch_sneak,
               e_wall = sneak_wall_walk, e_mirror = sneak_wall_walk_mirror,
               e_cover90 = cover_idle_90, e_cover180 = cover_idle_180;
    // The saved copies matter because each operation clears flags of the others. With idle and
    // walk both set, idle_fun clears walk, yet walk_fun still runs after it, and the character
    // ends up walking at 1.5.
    if (e_idle) idle_fun();
    if (e_run) run_fun();
    if (e_walk) walk_fun();
    // Vehicles get only a speed, with no flag or animation change. It replaces the speed of an
    // idle, run or walk applied above, and 9 wins over 12 when both vehicle flags are set.
    if (car_drive) speed(12);
    if (it_is_vehicle) speed(9);
    if (e_crouch) crouch_sneak_fun();
    if (e_wall) sneak_wall_walk_fun();
    if (e_mirror) sneak_wall_walk_mirror_fun();
    if (e_cover90) cover_idle_90_fun();
    if (e_cover180) cover_idle_180_fun();
}

void Behaviour_AI::param(const char* name, bool value) {
    if (anim) anim->set_bool(name, value);
}

void Behaviour_AI::speed(float value) {
    if (agent) agent->speed = value;
}

void Behaviour_AI::update() {
    NavMeshAgent* a = agent.get();
    const bool moving = run || walk || car_drive || it_is_vehicle || crouch_sneak ||
                        sneak_wall_walk || sneak_wall_walk_mirror;
    // Once sent back the waypoint no longer advances: it keeps to the destination it had.
    if (moving && !goback && !move_to_cover_point && a && a->enabled() && !a->path_pending() &&
        a->remaining_distance() < 0.5f && !points.empty()) {
        // destPoint can be set from outside, so an index beyond the list starts again at the first
        // waypoint.
        if (destPoint < 0 || destPoint >= static_cast<int>(points.size())) destPoint = 0;
        // An empty waypoint sets no destination, but the index still moves on, so a later update
        // tries the next one.
        if (const Ref<SceneObject>& point = points[static_cast<size_t>(destPoint)])
            a->set_destination(point->transform().position());
        // destPoint names the waypoint to go to next, not the one being approached. With three
        // points, 2 wraps to 0.
        destPoint = (destPoint + 1) % static_cast<int>(points.size());
    }
    if (move_to_cover_point && a && a->enabled() && a->remaining_distance() < 0.2f) {
        // Clearing the flag first makes arrival count once; otherwise each update near the point
        // would start another shooting cycle.
        move_to_cover_point = false;
        take_cover_enemy();
    }
}

void Behaviour_AI::controller_on(bool on) {
    if (anim) anim->set_enabled(on);
}

void Behaviour_AI::idle_fun() {
    idle = true;
    // Dropping move_to_cover_point also ends the watch for arrival, so an idle character does not
    // begin the cover cycle.
    walk = run = move_to_cover_point = false;
    for (const char* p : {"Run", "Walk", "sneak_wall_walk_mirror", "cover_idle_180"})
        param(p, false);
    for (const char* p : {"Rifle Idle", "crouch_idle", "Idle"})
        param(p, true);
    speed(0);
}

void Behaviour_AI::walk_fun() {
    walk = true;
    idle = run = false;
    for (const char* p : {"Rifle Idle", "Sniper Idle", "Stand", "Idle"})
        param(p, false);
    param("Walk", true);
    speed(1.5f);
}

// Leaves move_to_cover_point alone on purpose of order: move_to_cover_point_fun sets that flag
// before calling this, and clearing it here would lose the arrival.
void Behaviour_AI::run_fun() {
    run = true;
    idle = walk = wait_for_bullet = false;
    // wait_for_bullet_fun and halt_invoke switch the animator off, so it must be on again for the
    // run to show.
    controller_on(true);
    for (const char* p : {"Walk", "cover_idle_90", "cover_idle_180", "Pistol Ready",
                          "sneak_wall_walk_mirror", "Praying"})
        param(p, false);
    param("Run", true);
    speed(3);
}

void Behaviour_AI::crouch_sneak_fun() {
    crouch_sneak = true;
    run = idle = walk = wait_for_bullet = sneak_wall_walk = sneak_wall_walk_mirror = false;
    controller_on(true);
    for (const char* p : {"sneak_wall_walk", "sneak_wall_walk_mirror", "cover_idle_90"})
        param(p, false);
    param("crouch_sneak", true);
    speed(1.5f);
}

void Behaviour_AI::sneak_wall_walk_fun() {
    sneak_wall_walk = true;
    run = idle = walk = wait_for_bullet = crouch_sneak = false;
    controller_on(true);
    // The crouch parameter is cleared along with its flag, so that the animator and the state
    // agree.
    param("crouch_sneak", false);
    param("sneak_wall_walk", true);
    speed(1);
}

void Behaviour_AI::sneak_wall_walk_mirror_fun() {
    sneak_wall_walk_mirror = true;
    run = idle = walk = wait_for_bullet = crouch_sneak = false;
    controller_on(true);
    param("crouch_sneak", false);
    param("sneak_wall_walk_mirror", true);
    speed(1);
}

void Behaviour_AI::cover_idle_90_fun() {
    cover_idle_90 = true;
    run = idle = walk = wait_for_bullet = crouch_sneak = sneak_wall_walk = false;
    controller_on(true);
    param("crouch_sneak", false);
    param("Run", false);
    param("cover_idle_90", true);
    // The cover idles are not among the flags update counts as moving, and zero speed holds the
    // agent where it is.
    speed(0);
}

void Behaviour_AI::cover_idle_180_fun() {
    cover_idle_180 = true;
    run = idle = walk = wait_for_bullet = crouch_sneak = sneak_wall_walk = false;
    speed(0);
    controller_on(true);
    param("crouch_sneak", false);
    param("Run", false);
    param("cover_idle_180", true);
}

void Behaviour_AI::move_to_cover_point_fun() {
    // This flag suspends the patrol in update, which would otherwise replace the cover point with
    // a waypoint.
    move_to_cover_point = true;
    if (agent && agent->enabled()) {
        for (const char* p :
             {"Walk", "cover_idle_180", "cover_idle_90", "crouch_sneak", "sneak_wall_walk_mirror"})
            param(p, false);
        if (cover_point_location)
            agent->set_destination(cover_point_location->transform().position());
        run_fun();
    }
    // Also reached when the agent is missing or switched off, in which case run_fun was skipped; a
    // missing agent is ignored by speed.
    speed(3);
    // The delayed call reads the cover point's position afresh, so a point that has moved in the
    // meantime is still the destination.
    invoke("goto_cover_point_invoke", 1);
}

void Behaviour_AI::goto_cover_point_invoke() {
    if (agent && cover_point_location)
        agent->set_destination(cover_point_location->transform().position());
}

// Begins the cycle of hiding and shooting. Counting from arrival at 0, shooting starts at 2, the
// flash comes on at 3, cover returns at 4 and shooting starts again at 8. Without an animator the
// cycle does not begin.
void Behaviour_AI::take_cover_enemy() {
    run = idle = walk = false;
    if (!anim) return;
    for (const char* p : {"Idle", "Run", "Walk", "Rifle_Idle"})
        param(p, false);
    param("Cover", true);
    invoke("shooting_enemy", 2);
}

void Behaviour_AI::shooting_enemy() {
    // Returning here schedules nothing further, so the cycle ends once the object is inactive and
    // does not resume by itself when it is shown again.
    if (!object().active_in_hierarchy()) return;
    param("Cover", false);
    param("Shoot", true);
    if (gun_mine) invoke("ShootOn", 1);
    invoke("shooting_cover_enemy", 2);
}

void Behaviour_AI::shooting_cover_enemy() {
    if (!object().active_in_hierarchy() || !anim) return;
    param("Cover", true);
    param("Shoot", false);
    // Puts out the flash that ShootOn lit, so it does not burn while the character is in cover.
    set_flash(false);
    invoke("shooting_enemy", 4);
}

void Behaviour_AI::ShootOn() {
    set_flash(true);
}
void Behaviour_AI::ShootOff() {
    set_flash(false);
}

void Behaviour_AI::panic_fun() {
    run = walk = false;
    param("Run", false);
    param("Walk", false);
    param("Nervous", true);
    // The animator is checked here because the trigger is set directly, without going through
    // param.
    if (anim) anim->set_trigger("panic_trig");
    speed(0);
}

void Behaviour_AI::goback_fun() {
    // run is set for the state and speed, while goback keeps update from handing out waypoints.
    // Nothing in this class clears goback, so the patrol stays off afterwards.
    run = goback = true;
    param("Run", true);
    speed(3);
}

// With no briefing script instance or no player, the character keeps its facing and the callers
// carry on shooting.
void Behaviour_AI::face_player() {
    auto loader = mission_briefing_script::instance;
    if (loader && loader->player) transform().look_at(loader->player->transform().position());
}

void Behaviour_AI::shoot_at_player() {
    face_player();
    if (gun_mine && gunpoint)
        gun_mine->transform().set_position_and_rotation(gunpoint->transform().position(),
                                                        gunpoint->transform().rotation());
    param("Rifle Idle", false);
    // Starts the flicker: OnMuzzle and OffMuzzle then go on scheduling each other.
    invoke("OnMuzzle", 1);
    param("Shoot", true);
    speed(0);
}

void Behaviour_AI::shoot_at_player_fun2() {
    face_player();
    // The swap and the stop both depend on having both guns. With either missing, the character
    // only turns and shoots, and keeps its speed.
    if (gun_mine && gun_mine_2) {
        if (agent) {
            // Clearing the flags as well as the speed keeps walk and run from making update choose
            // further waypoints.
            walk = run = false;
            param("Walk", false);
            speed(0);
        }
        gun_mine->set_active(false);
        gun_mine_2->set_active(true);
    }
    invoke("OnMuzzle", 1);
    param("Shoot", true);
}

void Behaviour_AI::set_flash(bool on) {
    if (!gun_mine) return;
    // The flash is found by position, so it must remain the gun's first child.
    if (SceneObject* flash = gun_mine->child(0)) flash->set_active(on);
}

void Behaviour_AI::OnMuzzle() {
    // This is where the flicker can end: without a gun no OffMuzzle is scheduled. Otherwise the
    // flash is lit for 0.15 and dark for 0.15, a period of 0.3.
    if (!gun_mine) return;
    set_flash(true);
    invoke("OffMuzzle", 0.15f);
}

void Behaviour_AI::OffMuzzle() {
    set_flash(false);
    invoke("OnMuzzle", 0.15f);
}

void Behaviour_AI::wait_for_bullet_fun() {
    // run_fun, the sneaking operations and the cover idles clear this flag and switch the animator
    // back on; idle_fun and walk_fun do neither.
    wait_for_bullet = true;
    controller_on(false); // the pose freezes
    speed(0);
}

void Behaviour_AI::passive_enemy_death_fun() {
    death = true;
    param("Die", true);
    // The object to reveal is found by position, so it must remain the character's fourth child.
    if (SceneObject* shown = object().child(3)) shown->set_active(true);
    speed(0);
}

void Behaviour_AI::death_target_with_passive_fun() {
    invoke("death_target_with_passive_fun_invoke", 1.5f);
}
void Behaviour_AI::death_target_with_passive_fun_invoke() {
    passive_enemy_death_fun();
}

// Only flags change here. Animation and agent speed stay as they were, unlike in
// passive_enemy_death_fun.
void Behaviour_AI::death_fun() {
    death = true;
    walk = idle = run = scared = false;
}

void Behaviour_AI::halt_every_one() {
    invoke("halt_invoke", 4);
}

// Stops the character in mid-pose: the animator is switched off together with the movement.
void Behaviour_AI::halt_invoke() {
    run = idle = walk = false;
    controller_on(false);
    speed(0);
}

// Flags and destination are kept, so giving the agent a speed again lets it continue its route.
void Behaviour_AI::halt_car() {
    speed(0);
}
// Despite the name this gives the agent a speed, the same 9 that awake gives to it_is_vehicle.
void Behaviour_AI::halt_not_car() {
    speed(9);
}
// The animator is left on, so the current animation can play on in place.
void Behaviour_AI::halt_position_only() {
    speed(0);
}

VELTRANE_REGISTER(Behaviour_AI)

} // namespace veltrane
