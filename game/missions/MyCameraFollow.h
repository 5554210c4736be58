#pragma once
// A camera that eases toward a target plus an offset every physics step and looks at it (the
// rifle selection screen).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class MyCameraFollow : public Behaviour {
    VELTRANE_COMPONENT(MyCameraFollow, Behaviour)
public:
    Ref<SceneObject> target;
    float smoothSpeed = 0.125f; // a fixed factor per step, not scaled by time
    Vec3 offset{0, 0, 0};

    static void describe(TypeBuilder<MyCameraFollow>& t);

    void fixed_update() override;
};

} // namespace veltrane
