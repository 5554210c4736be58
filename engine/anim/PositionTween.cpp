/*
 * Sets the object's local position outright to each eased value that Tween samples.
 */
#include "engine/anim/PositionTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void PositionTween::apply(Vec3 value) {
    transform().set_local_position(value);
}

VELTRANE_REGISTER(PositionTween)

} // namespace veltrane
