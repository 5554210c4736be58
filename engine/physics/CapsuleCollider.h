#pragma once
// A capsule around `center`: `height` is the full length tip to tip (never below 2 × radius)
// along the local axis `direction`.
#include "engine/physics/Collider.h"

namespace veltrane {

enum class Axis { X, Y, Z };

class CapsuleCollider : public Collider {
    VELTRANE_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;
    static void describe(TypeBuilder<CapsuleCollider>& t);
    ColliderShape shape() const override { return ColliderShape::Capsule; }
};

} // namespace veltrane
