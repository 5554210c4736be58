/*
 * Ties a collider's enabled state to its registration with the physics world and works out its
 * bounds and centre on demand. Both come from the current transform, so they can be ahead of the
 * pose that ray casts see.
 */
#include "engine/physics/Collider.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace veltrane {

VELTRANE_ENUM_NAMES(NavArea, "none", "walkable", "obstacle")

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("is_trigger", &Collider::is_trigger)
        .field("nav_area", &Collider::nav_area)
        .field("center", &Collider::center);
}

Collider::~Collider() {
    // Does nothing if on_disable already unregistered the collider.
    detail::PhysicsWorld::get().remove_collider(*this);
}

void Collider::on_enable() {
    detail::PhysicsWorld::get().add_collider(*this);
}
void Collider::on_disable() {
    detail::PhysicsWorld::get().remove_collider(*this);
}

void Collider::world_bounds(Vec3& min, Vec3& max) const {
    detail::shape_bounds(detail::world_shape(*this, detail::world_pose(object())), min, max);
}

Vec3 Collider::world_center() const {
    return detail::world_shape(*this, detail::world_pose(object())).center;
}

VELTRANE_REGISTER(Collider)

} // namespace veltrane
