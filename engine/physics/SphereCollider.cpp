/*
 * Describes the sphere's radius as a named field and registers the component type.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
}

VELTRANE_REGISTER(SphereCollider)

} // namespace veltrane
