/*
 * Turns the component's calls into operations on the Bullet body that the physics world builds for
 * it. The accessors fetch that body through dynamic_body(), which gives null for a kinematic or
 * unregistered one; writes are then dropped and reads return zero. The pointer is not kept,
 * because the world destroys and remakes the body when colliders or settings change.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace veltrane {

using detail::PhysicsWorld;
using detail::to_bt;
using detail::to_vec;

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angular_drag", &Rigidbody::angular_drag)
        .field("is_kinematic", &Rigidbody::is_kinematic)
        .field("use_gravity", &Rigidbody::use_gravity)
        .field("freeze_rotation", &Rigidbody::freeze_rotation)
        .op("MakeDynamic", &Rigidbody::make_dynamic)
        .op("MakeKinematic", &Rigidbody::make_kinematic);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::get().remove_rigidbody(*this);
}

void Rigidbody::on_enable() {
    PhysicsWorld::get().add_rigidbody(*this);
}
void Rigidbody::on_disable() {
    PhysicsWorld::get().remove_rigidbody(*this);
}

// Marks the object and leaves the rebuild to the next flush, so switching back and forth between
// two steps costs little.
void Rigidbody::set_kinematic(bool kinematic) {
    if (is_kinematic == kinematic) return;
    is_kinematic = kinematic;
    PhysicsWorld::get().mark_dirty(object());
}

namespace {
// The flag is tested first, so a body just made kinematic takes no force even before its rebuild.
btRigidBody* dynamic_body(const Rigidbody& rb) {
    if (rb.is_kinematic) return nullptr;
    return PhysicsWorld::get().rigid_body(rb);
}
} // namespace

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    btRigidBody* b = dynamic_body(*this);
    if (!b) return;
    // Bullet does not integrate a sleeping body, so it is woken before the force goes in.
    b->activate(true);
    // The same floor the world puts under the body's mass, so force * m still gives the requested
    // acceleration when mass is 0.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(to_bt(force));
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(to_bt(force * m));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(to_bt(force));
        break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + to_bt(force));
        break;
    }
}

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = dynamic_body(*this);
    if (!b) return;
    b->activate(true);
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(to_bt(torque));
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(to_bt(torque));
        break;
    // Both modes change the spin directly, without the inertia. The angular factor is zero for a
    // body with frozen rotation, which keeps it from turning.
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        btVector3 dw =
            to_bt(torque) * (mode == ForceMode::Acceleration ? Time::fixed_delta_time : 1.0f);
        b->setAngularVelocity(b->getAngularVelocity() + dw * b->getAngularFactor());
        break;
    }
    }
}

void Rigidbody::add_force_at_position(Vec3 force, Vec3 world_point) {
    btRigidBody* b = dynamic_body(*this);
    if (!b) return;
    b->activate(true);
    // Bullet wants the lever arm from the centre of mass in world axes, not the world point
    // itself.
    b->applyForce(to_bt(force), to_bt(world_point) - b->getCenterOfMassPosition());
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = dynamic_body(*this);
    return b ? to_vec(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::set_velocity(Vec3 v) {
    if (btRigidBody* b = dynamic_body(*this)) {
        b->activate(true);
        b->setLinearVelocity(to_bt(v));
    }
}

Vec3 Rigidbody::angular_velocity() const {
    btRigidBody* b = dynamic_body(*this);
    return b ? glm::degrees(to_vec(b->getAngularVelocity())) : Vec3(0);
}

void Rigidbody::set_angular_velocity(Vec3 degrees_per_second) {
    if (btRigidBody* b = dynamic_body(*this)) {
        b->activate(true);
        // Bullet works in radians: 180 degrees per second goes in as about 3.14.
        b->setAngularVelocity(to_bt(glm::radians(degrees_per_second)) * b->getAngularFactor());
    }
}

Vec3 Rigidbody::point_velocity(Vec3 world_point) const {
    btRigidBody* b = dynamic_body(*this);
    return b ? to_vec(b->getVelocityInLocalPoint(to_bt(world_point) - b->getCenterOfMassPosition()))
             : Vec3(0);
}

VELTRANE_REGISTER(Rigidbody)

} // namespace veltrane
