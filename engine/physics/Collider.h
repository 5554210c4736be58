#pragma once
// Base of every collider. A collider registers with the physics world while it is enabled on an
// active object and unregisters when switched off or destroyed. Without a dynamic rigid body on
// its object it follows the object's transform each fixed step.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

// How the navigation bake treats a collider: ignored, ground to walk on, or something in the way.
enum class NavArea { None, Walkable, Obstacle };

enum class ColliderShape { Box, Sphere, Capsule, Wheel };

class Collider : public Behaviour {
    VELTRANE_COMPONENT(Collider, Behaviour)
public:
    bool is_trigger = false;
    NavArea nav_area = NavArea::None;
    Vec3 center{0, 0, 0}; // in the object's local frame

    static void describe(TypeBuilder<Collider>& t);
    ~Collider() override;

    virtual ColliderShape shape() const = 0;
    // The world-space box around the collider as it stands now (transform and fields).
    void world_bounds(Vec3& min, Vec3& max) const;
    // The collider's centre in world space.
    Vec3 world_center() const;

    void on_enable() override;
    void on_disable() override;
};

} // namespace veltrane
