#pragma once
// The closest hit of a ray cast or one result of an overlap query. The refs read null once their
// targets are gone.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace veltrane {

class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    ColliderShape shape = ColliderShape::Box;
    Ref<SceneObject> object;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

} // namespace veltrane
