#pragma once
// The concert crowd that flees from a passing bullet at speed 4; the objective marker swaps
// from `goal_1_2` to `goal_1_1` as they go. Every bullet through the volume repeats it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class bullet_trigger_level2 : public Behaviour {
    VELTRANE_COMPONENT(bullet_trigger_level2, Behaviour)
public:
    Ref<SceneObject> anim1, anim2, anim3, goal_1_1, goal_1_2;

    static constexpr float flee_speed = 4;

    static void describe(TypeBuilder<bullet_trigger_level2>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
