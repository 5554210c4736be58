#pragma once
// The target gets into a car and is driven off: when the scene calls MyFun12 the door opens,
// he climbs in along `CarPath`, and 3 s later the door shuts; if he is still alive then, the
// mission is lost.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level12FailDueToLostTarget : public Behaviour {
    VELTRANE_COMPONENT(Level12FailDueToLostTarget, Behaviour)
public:
    Ref<SceneObject> Door, CarPath, Target;
    float Level12Time = 0; // not used

    static constexpr float boarding_time = 3;

    static void describe(TypeBuilder<Level12FailDueToLostTarget>& t);

    // From a scene event.
    void MyFun12();
    void door_closes();
};

} // namespace veltrane
