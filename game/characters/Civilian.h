#pragma once
// A self-running civilian: walks a loop of patrol points like the patrol enemies; when alarmed
// it startles for a second and runs to `Running` (a trigger volume tagged `Running`), and it
// dies from the enemies' pistol bullets.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Animator;
class NavMeshAgent;

class Civilian : public Behaviour {
    VELTRANE_COMPONENT(Civilian, Behaviour)
public:
    Ref<Animator> EnemyAnim;
    std::vector<Ref<SceneObject>> WalkingPoint;
    Ref<NavMeshAgent> naveagent;
    int currentwalkpoint = 0;
    Ref<SceneObject> Player;
    bool FollowPlayer = false;
    std::string EnemyDie; // sound clip
    std::string Shoot;    // sound clip, not played
    float Health = 100;
    Ref<SceneObject> Blood; // shown at death
    bool flag = true;       // not yet alarmed
    Ref<SceneObject> Running;

    static void describe(TypeBuilder<Civilian>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;

    void AlertEnemy();
    void DamageTake(float damage);
    void EnemyHit();
    void PlayerDied();

    // Steps run by delayed calls.
    void RunToSafety();
    void Vanish();

    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

} // namespace veltrane
