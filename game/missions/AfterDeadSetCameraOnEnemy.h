#pragma once
// A slow camera pull-back after a death: started from the scene, it drifts toward negative x,
// y and z, faster each step, each axis stopping once its value has passed its limit.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

class AfterDeadSetCameraOnEnemy : public Behaviour {
    VELTRANE_COMPONENT(AfterDeadSetCameraOnEnemy, Behaviour)
public:
    float DummyX = 0, DummyY = 0, DummyZ = 0;
    Vec3 temp{0, 0, 0}; // where the object is placed; its start comes from the scene

    static void describe(TypeBuilder<AfterDeadSetCameraOnEnemy>& t);

    // One step, then the next in 0.1 s.
    void StartAnimation();
};

} // namespace veltrane
