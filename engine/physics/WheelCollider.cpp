/*
 * Describes the wheel's dimensions, suspension, friction and its motor, brake and steering inputs
 * as named fields, then registers the type. Speed, compression and ground contact are left out,
 * because the physics world writes them in its wheel pass.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void WheelCollider::describe(TypeBuilder<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius)
        .field("mass", &WheelCollider::mass)
        .field("motor_torque", &WheelCollider::motor_torque)
        .field("brake_torque", &WheelCollider::brake_torque)
        .field("steer_angle", &WheelCollider::steer_angle)
        .field("suspension_distance", &WheelCollider::suspension_distance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("forward_friction", &WheelCollider::forward_friction)
        .field("sideways_friction", &WheelCollider::sideways_friction);
}

VELTRANE_REGISTER(WheelCollider)

} // namespace veltrane
