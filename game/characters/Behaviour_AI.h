#pragma once
// The behaviour controller of every scripted character (and of cars that follow the mission's
// broadcasts): one operation per behaviour, each setting the character's state flags, its
// animation parameters and its agent speed, and a patrol over `points` while it moves.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Animator;
class NavMeshAgent;

class Behaviour_AI : public Behaviour {
    VELTRANE_COMPONENT(Behaviour_AI, Behaviour)
public:
    std::vector<Ref<SceneObject>> points; // patrol waypoints, in a loop
    int destPoint = 0;
    Ref<NavMeshAgent> agent; // the object's own when not set
    Ref<Animator> anim;      // may stay empty: then no parameter is touched
    bool idle = false;
    bool death = false;
    bool run = false; // read by the shot resolution for running-kill rules
    bool scared = false;
    bool walk = false;
    bool goback = false;
    bool wait_for_bullet = false;
    bool can_run = false;
    bool can_getscared = false;
    bool can_walk = false;
    bool car_drive = false;
    bool can_shoot = false;
    bool can_die_with_passive = false;
    bool can_go_back = false;
    bool it_is_vehicle = false;
    bool crouch_sneak = false;
    bool sneak_wall_walk = false;
    bool sneak_wall_walk_mirror = false;
    bool cover_idle_90 = false;
    bool cover_idle_180 = false;
    bool move_to_cover_point = false;
    Ref<SceneObject> gun_mine; // its first child is the muzzle flash
    Ref<SceneObject> gunpoint;
    Ref<SceneObject> gun_mine_2;
    Ref<SceneObject> cover_point_location;

    static void describe(TypeBuilder<Behaviour_AI>& t);

    // Applies the editor flags in their fixed order; a later one overrides an earlier one.
    void awake() override;
    // The patrol over `points` while moving, and arrival at the cover point.
    void update() override;

    void idle_fun();
    void walk_fun();
    void run_fun();
    void crouch_sneak_fun();
    void sneak_wall_walk_fun();
    void sneak_wall_walk_mirror_fun();
    void cover_idle_90_fun();
    void cover_idle_180_fun();
    void move_to_cover_point_fun();
    void take_cover_enemy();
    void panic_fun();
    void goback_fun();
    void shoot_at_player();
    void shoot_at_player_fun2();
    void wait_for_bullet_fun();
    void passive_enemy_death_fun();
    void death_target_with_passive_fun();
    void death_target_with_passive_fun_invoke();
    void death_fun();
    void halt_every_one();
    void halt_invoke();
    void halt_car();
    void halt_not_car();
    void halt_position_only();

    // Steps run by delayed calls.
    void OnMuzzle();
    void OffMuzzle();
    void goto_cover_point_invoke();
    void shooting_enemy();
    void shooting_cover_enemy();
    void ShootOn();
    void ShootOff();
    void bullet_projectile() {}

private:
    void param(const char* name, bool value);
    void speed(float value);
    void controller_on(bool on);
    void face_player();
    void set_flash(bool on);
};

} // namespace veltrane
