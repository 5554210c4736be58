#pragma once
// An oriented box of `size` (full edge lengths, local units) around `center`.
#include "engine/physics/Collider.h"

namespace veltrane {

class BoxCollider : public Collider {
    VELTRANE_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1, 1, 1};
    static void describe(TypeBuilder<BoxCollider>& t);
    ColliderShape shape() const override { return ColliderShape::Box; }
};

} // namespace veltrane
