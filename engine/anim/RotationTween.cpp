/*
 * Interpolates per angle rather than along the shortest arc, then sets local Euler angles.
 */
#include "engine/anim/RotationTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void RotationTween::apply(Vec3 value) {
    transform().set_local_euler_angles(value);
}

VELTRANE_REGISTER(RotationTween)

} // namespace veltrane
