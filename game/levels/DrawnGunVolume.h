#pragma once
// The staging of a talking group with an armed man, without a result of its own: the group
// talks (the first aloud, the second on the phone) until `Arriving` enters this
// object's trigger volume; then the armed man draws his gun, the group bolts `group_delay` s
// later and he follows `gunman_delay` s after that. The mission's targets and fail volumes
// decide how it ends.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class DrawnGunVolume : public Behaviour {
    VELTRANE_COMPONENT(DrawnGunVolume, Behaviour)
public:
    Ref<SceneObject> Arriving;
    std::vector<Ref<SceneObject>> civil;
    Ref<SceneObject> civil_enemy, gun;
    float group_delay = 3, gunman_delay = 5;
    bool drawn = false; // once, however many of the arriving colliders enter

    static void describe(TypeBuilder<DrawnGunVolume>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;
    void group_runs();
    void enemy_runs();
};

} // namespace veltrane
