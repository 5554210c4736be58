#pragma once
// A wheel on a spring: each fixed step it looks for the ground straight below its centre over
// `suspension_distance` + `radius`, pushes the rigid body it belongs to (the nearest one up the
// parent chain) up on its spring, drives it with `motor_torque`, holds it with `brake_torque` and
// resists sliding sideways. `steer_angle` turns it about the object's up axis (degrees).
// Without a dynamic rigid body above it the wheel only spins freely from its torque.
#include "engine/physics/Collider.h"

namespace veltrane {

class WheelCollider : public Collider {
    VELTRANE_COMPONENT(WheelCollider, Collider)
public:
    float radius = 0.5f;
    float mass = 20.0f;
    float motor_torque = 0; // newton metres, positive drives forward
    float brake_torque = 0; // newton metres, always against the spin
    float steer_angle = 0;  // degrees, positive turns towards +X
    float suspension_distance = 0.3f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float forward_friction = 1.0f;
    float sideways_friction = 1.0f;

    static void describe(TypeBuilder<WheelCollider>& t);
    ColliderShape shape() const override { return ColliderShape::Wheel; }

    // Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool is_grounded() const { return grounded_; }

private:
    friend class PhysicsWheels;
    float rpm_ = 0;
    float compression_ = 0;
    bool grounded_ = false;
};

} // namespace veltrane
