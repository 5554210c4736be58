#pragma once
// Circles its object around a target about the world forward axis.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class rotate_around_bullet : public Behaviour {
    VELTRANE_COMPONENT(rotate_around_bullet, Behaviour)
public:
    Ref<SceneObject> target;
    float speed = 0; // degrees per second

    static void describe(TypeBuilder<rotate_around_bullet>& t);

    void update() override;
};

} // namespace veltrane
