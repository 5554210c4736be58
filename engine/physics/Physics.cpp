/*
 * Forwards each static call to the one PhysicsWorld, which is created on first use. The queries
 * there rebuild colliders marked dirty first, but an object that merely moved keeps its old pose
 * until sync_transforms or the next step.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace veltrane {

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                           LayerMask layer_mask) {
    return detail::PhysicsWorld::get().raycast(origin, direction, max_distance, layer_mask);
}

std::vector<Ref<Collider>> Physics::overlap_sphere(Vec3 center, float radius,
                                                   LayerMask layer_mask) {
    return detail::PhysicsWorld::get().overlap_sphere(center, radius, layer_mask);
}

void Physics::sync_transforms() {
    detail::PhysicsWorld::get().sync_transforms();
}

Vec3 Physics::gravity() {
    return detail::PhysicsWorld::get().gravity();
}
void Physics::set_gravity(Vec3 g) {
    detail::PhysicsWorld::get().set_gravity(g);
}

} // namespace veltrane
