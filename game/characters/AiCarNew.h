#pragma once
// A car on wheel physics that drives a marked route in a loop: it steers its front wheels
// toward the current route point and drives or brakes its rear wheels around `topSpeed`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace veltrane {

class WheelCollider;

class AiCarNew : public Behaviour {
    VELTRANE_COMPONENT(AiCarNew, Behaviour)
public:
    Vec3 centerOfMass{0, 0, 0}; // declared, not applied
    Ref<SceneObject> pathGroup;
    float maxSteer = 15;
    // Front wheels steer, rear wheels drive and brake.
    Ref<WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    int currentPathObj = 0;
    float distFromPath = 20;
    float maxTorque = 50;
    float currentSpeed = 50;
    float topSpeed = 150;
    float decellarationSpeed = 10;
    std::vector<Ref<SceneObject>> path; // built at start from everything below pathGroup

    static void describe(TypeBuilder<AiCarNew>& t);

    void start() override;
    void update() override;

    // Steering angle toward a route point at `local` (the car's own frame, height removed). A
    // point at the car itself steers straight rather than dividing by zero.
    static float steer_angle(Vec3 local, float max_steer);
    // Speed from the rear wheel: radius × 6 × rpm × 60 / 1000, to the nearest whole number
    // with halves to even.
    static float measured_speed(float wheel_radius, float rpm);

private:
    // Steers toward the current point and moves on once it is within distFromPath; returns
    // the steering angle for the front wheels.
    float follow_path();
};

} // namespace veltrane
