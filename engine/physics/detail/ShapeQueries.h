#pragma once
// Exact world-space shape tests used by ray casts, overlaps and the navigation bake. Internal to
// engine/physics and engine/nav.
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <optional>

namespace veltrane::detail {

// A collider's shape in world space: a box (centre, rotation, half extents), a sphere (a, radius)
// or a capsule (segment a–b, radius).
struct WorldShape {
    ColliderShape kind = ColliderShape::Box;
    Vec3 center{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 half{0.5f, 0.5f, 0.5f};
    Vec3 a{0, 0, 0}, b{0, 0, 0};
    float radius = 0.5f;
};

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

// The object's world pose, from one walk of its parent chain (scale composed per axis, as
// `Transform::lossy_scale` does).
Pose world_pose(const SceneObject& object);
// The collider's shape placed at `pose` (its object's world pose).
WorldShape world_shape(const Collider& collider, const Pose& pose);

struct ShapeHit {
    float distance;
    Vec3 normal;
};

// `direction` is unit length. No hit when the origin lies inside the shape.
std::optional<ShapeHit> ray_shape(const WorldShape& s, Vec3 origin, Vec3 direction,
                                  float max_distance);
bool sphere_overlaps(const WorldShape& s, Vec3 center, float radius);
void shape_bounds(const WorldShape& s, Vec3& min, Vec3& max);

} // namespace veltrane::detail
