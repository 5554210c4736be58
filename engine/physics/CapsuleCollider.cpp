/*
 * Names the three axis values, describes radius, height and direction as fields, and registers the
 * capsule type.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_ENUM_NAMES(Axis, "x", "y", "z")

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

VELTRANE_REGISTER(CapsuleCollider)

} // namespace veltrane
