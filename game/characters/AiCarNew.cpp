/*
 * Steers a wheeled car around a looping list of route points. The list is built once at start;
 * each update then takes a steering angle from the current point, measures speed at the rear left
 * wheel, and sets the rear wheels to either drive or brake.
 */
#include "game/characters/AiCarNew.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace veltrane {

void AiCarNew::describe(TypeBuilder<AiCarNew>& t) {
    t.field("centerOfMass", &AiCarNew::centerOfMass)
        .field("pathGroup", &AiCarNew::pathGroup)
        .field("maxSteer", &AiCarNew::maxSteer)
        .field("wheelFL", &AiCarNew::wheelFL)
        .field("wheelFR", &AiCarNew::wheelFR)
        .field("wheelRL", &AiCarNew::wheelRL)
        .field("wheelRR", &AiCarNew::wheelRR)
        .field("currentPathObj", &AiCarNew::currentPathObj)
        .field("distFromPath", &AiCarNew::distFromPath)
        .field("maxTorque", &AiCarNew::maxTorque)
        .field("currentSpeed", &AiCarNew::currentSpeed)
        .field("topSpeed", &AiCarNew::topSpeed)
        .field("decellarationSpeed", &AiCarNew::decellarationSpeed)
        .field("path", &AiCarNew::path);
}

void AiCarNew::start() {
    path.clear();
    if (!pathGroup) return;
    SceneObject* group = pathGroup.get();
    group->visit([&](SceneObject& o) {
        // The visit includes the group object itself, which is not a route point and is left out.
        if (&o != group) path.emplace_back(&o);
    });
}

// The sideways share of the direction scales the limit: a point at (3, 0, 4) with a limit of 15
// gives 15 * 3 / 5 = 9.
float AiCarNew::steer_angle(Vec3 local, float max_steer) {
    const float length = glm::length(local);
    return length > 0 ? max_steer * local.x / length : 0.0f;
}

// A radius of 0.5 at 100 rpm gives 0.5 * 6 * 100 * 60 / 1000 = 18.
float AiCarNew::measured_speed(float wheel_radius, float rpm) {
    return std::nearbyint(wheel_radius * 6 * rpm * 60 / 1000);
}

float AiCarNew::follow_path() {
    if (path.empty()) return 0;
    if (currentPathObj < 0 || currentPathObj >= static_cast<int>(path.size())) currentPathObj = 0;
    const Ref<SceneObject>& point = path[static_cast<size_t>(currentPathObj)];
    if (!point) return 0;
    Vec3 target = point->transform().position();
    // Taking the car's own height keeps hills from adding to the distance or weakening the
    // steering.
    target.y = transform().position().y;
    const Vec3 v = transform().inverse_transform_point(target);
    const float steer = steer_angle(v, maxSteer);
    // The angle returned still aims at the point just reached; the next one counts from the
    // following update.
    if (glm::length(v) <= distFromPath)
        currentPathObj = (currentPathObj + 1) % static_cast<int>(path.size());
    return steer;
}

void AiCarNew::update() {
    const float steer = follow_path();
    for (const Ref<WheelCollider>& front : {wheelFL, wheelFR})
        if (front) front->steer_angle = steer;
    if (wheelRL) currentSpeed = measured_speed(wheelRL->radius, wheelRL->rpm());
    // Exactly topSpeed still drives. Torque and brake are both written each time, so that one is
    // cleared when the other is set.
    const bool drive = currentSpeed <= topSpeed;
    for (const Ref<WheelCollider>& rear : {wheelRL, wheelRR}) {
        if (!rear) continue;
        rear->motor_torque = drive ? maxTorque : 0;
        rear->brake_torque = drive ? 0 : decellarationSpeed;
    }
}

VELTRANE_REGISTER(AiCarNew)

} // namespace veltrane
