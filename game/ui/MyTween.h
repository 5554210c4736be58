#pragma once
// A one-shot placement: when created, the object is put one smoothing step (smooth time 0.3 s)
// from `from` toward `to`, in its parent's space; nothing moves it afterwards.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

class MyTween : public Behaviour {
    VELTRANE_COMPONENT(MyTween, Behaviour)
public:
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    float speed = 0; // not used
    Vec3 velocity{0, 0, 0};

    static constexpr float smooth_time = 0.3f;

    static void describe(TypeBuilder<MyTween>& t);

    void start() override;
};

} // namespace veltrane
