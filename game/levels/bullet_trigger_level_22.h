#pragma once
// The club kerb's bystanders: one talks from the start, and all three turn to run at every bullet
// through the volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class bullet_trigger_level_22 : public Behaviour {
    VELTRANE_COMPONENT(bullet_trigger_level_22, Behaviour)
public:
    Ref<Animator> anim1, anim2, anim3;

    static void describe(TypeBuilder<bullet_trigger_level_22>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
