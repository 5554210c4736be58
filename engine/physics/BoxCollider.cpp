/*
 * Describes the box's edge lengths as a named field and registers the component type.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
}

VELTRANE_REGISTER(BoxCollider)

} // namespace veltrane
