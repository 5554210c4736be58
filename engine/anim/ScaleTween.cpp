/*
 * Sets the object's local scale to each value Tween samples, replacing the last.
 */
#include "engine/anim/ScaleTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void ScaleTween::apply(Vec3 value) {
    transform().set_local_scale(value);
}

VELTRANE_REGISTER(ScaleTween)

} // namespace veltrane
