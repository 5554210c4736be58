/*
 * Moves a capsule by sweeping it through the physics world and writing the reached position to the
 * transform. One call to move() also replaces the velocity and the grounded flag, so both describe
 * the last call alone.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace veltrane {

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
    t.field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("skin_width", &CharacterController::skin_width);
}

void CharacterController::move(Vec3 motion) {
    auto& world = detail::PhysicsWorld::get();
    const detail::Pose pose = detail::world_pose(object());
    const detail::WorldShape shape = detail::world_shape(*this, pose);
    const Vec3 start = transform().position();
    // The sweep runs on the capsule's centre, so this offset is taken off again before the
    // transform is written.
    const Vec3 offset = shape.center - start;
    const float r = shape.radius;
    const float h = glm::length(shape.b - shape.a) + 2 * r;
    Vec3 at = shape.center;
    Vec3 left = motion;
    grounded_ = false;
    // Collide and slide: each pass goes as far as it can, then keeps the part along the surface.
    for (int pass = 0; pass < 4 && glm::length(left) > 1e-6f; ++pass) {
        Vec3 normal(0, 1, 0);
        float f = world.sweep_capsule(object(), r, h, at, left, normal);
        if (f >= 1.0f) {
            at += left;
            break;
        }
        const float len = glm::length(left);
        // Stops skin_width short of the surface: a motion of 2 hit at 0.5 with a skin of 0.02
        // advances 0.98.
        const float free = std::max(0.0f, f * len - skin_width);
        at += left / len * free;
        // A normal with y above 0.7 is a slope of less than about 45 degrees.
        if (normal.y > 0.7f) grounded_ = true;
        left *= (1.0f - f);
        left -= normal * glm::dot(left, normal);
    }
    transform().set_position(at - offset);
    const float dt = Time::delta_time;
    velocity_ = dt > 0 ? (transform().position() - start) / dt : Vec3(0);
}

VELTRANE_REGISTER(CharacterController)

} // namespace veltrane
