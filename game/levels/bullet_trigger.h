#pragma once
// A talking group that flees from a passing bullet: all three talk from the start and turn to run
// at every bullet through the volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class bullet_trigger : public Behaviour {
    VELTRANE_COMPONENT(bullet_trigger, Behaviour)
public:
    Ref<Animator> anim1, anim2, anim3;

    static void describe(TypeBuilder<bullet_trigger>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
