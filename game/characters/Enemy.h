#pragma once
// A self-running armed enemy: walks a loop of patrol points (each a trigger volume tagged
// `WalkPoint`), pausing 3 s at each; once alerted it chases its target and fires pistol bullets
// at the object tagged `Hit`. Its death is reported to the timed elimination controller when one
// is in the scene, and happens when its own damage record runs out (the rifle's shots lower it).
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Animator;
class NavMeshAgent;

class Enemy : public Behaviour {
    VELTRANE_COMPONENT(Enemy, Behaviour)
public:
    Ref<SceneObject> OwnFirePoint;
    TemplateRef Bullet;
    Ref<Animator> EnemyAnim;
    std::vector<Ref<SceneObject>> WalkingPoint;
    Ref<NavMeshAgent> naveagent;
    int currentwalkpoint = 0;
    Ref<Behaviour> game; // the timed elimination controller, when the scene has one
    Ref<SceneObject> Player;
    bool FollowPlayer = false;
    std::string EnemyDie; // sound clips
    std::string Shoot;

    static void describe(TypeBuilder<Enemy>& t);

    void start() override;
    void update() override;
    void on_disable() override;
    void on_trigger_enter(Collider& other) override;

    void AlertEnemy();
    void EnemyHit();
    void FireBullet();
    void PlayerDied();

    // Where a shot goes relative to the `Hit` object for a draw r in [0, 1]: dead on below 0.5,
    // otherwise one unit off in x and z, or two the other way from 0.65.
    static float aim_offset(float r);

    bool dead() const { return dead_; }

protected:
    // The tag of what this enemy chases.
    virtual const char* chase_tag() const { return "Player"; }

private:
    void face(const SceneObject* target);
    bool in_state(const char* state) const;

    bool dead_ = false;
};

} // namespace veltrane
