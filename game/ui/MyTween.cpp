/*
 * Takes a single smoothing step in start, scaled by that frame's delta time, so the place where
 * the object ends up varies with the frame's length.
 */
#include "game/ui/MyTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void MyTween::describe(TypeBuilder<MyTween>& t) {
    t.field("from", &MyTween::from)
        .field("to", &MyTween::to)
        .field("speed", &MyTween::speed)
        .field("velocity", &MyTween::velocity);
}

void MyTween::start() {
    transform().set_local_position(smooth_damp(from, to, velocity, smooth_time, Time::delta_time));
}

VELTRANE_REGISTER(MyTween)

} // namespace veltrane
