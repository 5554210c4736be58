#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale scales it.
#include "engine/physics/Collider.h"

namespace veltrane {

class SphereCollider : public Collider {
    VELTRANE_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    static void describe(TypeBuilder<SphereCollider>& t);
    ColliderShape shape() const override { return ColliderShape::Sphere; }
};

} // namespace veltrane
