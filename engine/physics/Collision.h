#pragma once
// A contact reported by `on_collision_enter`: valid for the duration of the call; the refs read
// null once their targets are gone.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Ref<Collider> collider;   // the other collider
    Ref<SceneObject> object;  // its object
    Ref<Rigidbody> rigidbody; // its rigid body, if it has one
    Vec3 point{0, 0, 0};      // a contact point in world space
    Vec3 normal{0, 1, 0};     // pointing from the other collider towards the receiver
    Vec3 relative_velocity{0, 0, 0};
};

} // namespace veltrane
