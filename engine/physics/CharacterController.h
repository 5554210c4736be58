#pragma once
// A capsule that moves only when told to, sliding along solid colliders instead of passing
// through them. It is a solid collider for everyone else (ray casts, triggers).
#include "engine/physics/Collider.h"

namespace veltrane {

class CharacterController : public Collider {
    VELTRANE_COMPONENT(CharacterController, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    float skin_width = 0.02f;

    static void describe(TypeBuilder<CharacterController>& t);
    ColliderShape shape() const override { return ColliderShape::Capsule; }

    // Moves by `motion` (world units) as far as solid colliders let it, sliding along them.
    void move(Vec3 motion);
    // What the last move achieved, per second of that frame's time.
    Vec3 velocity() const { return velocity_; }
    bool is_grounded() const { return grounded_; }

private:
    Vec3 velocity_{0, 0, 0};
    bool grounded_ = false;
};

} // namespace veltrane
