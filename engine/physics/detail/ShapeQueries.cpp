/*
 * Places colliders in world space and answers ray, sphere-overlap and bounds questions on the
 * result by direct formulas, without Bullet. A pose composed up the parent chain turns a collider
 * into a WorldShape, which holds all that the queries read, so they never go back to the collider.
 * Boxes are tested in their own frame with half extents. The other kinds share the segment a–b
 * plus a radius, and spheres and wheels set both ends to the centre, so one routine serves them
 * all.
 */
#include "engine/physics/detail/ShapeQueries.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace veltrane::detail {

Pose world_pose(const SceneObject& object) {
    // Composed as position, rotation and scale rather than matrices: no decomposition needed.
    const Transform& t = object.transform();
    Pose p{t.local_position(), t.local_rotation(), t.local_scale()};
    if (const SceneObject* parent = object.parent()) {
        const Pose up = world_pose(*parent);
        // The child's offset is scaled, then turned, then moved: offset (1,0,0) under a parent at
        // (5,0,0) with scale 2 and no rotation lands at (7,0,0).
        p.position = up.position + up.rotation * (up.scale * p.position);
        p.rotation = up.rotation * p.rotation;
        p.scale = up.scale * p.scale;
    }
    return p;
}

WorldShape world_shape(const Collider& c, const Pose& pose) {
    WorldShape s;
    s.kind = c.shape();
    s.rotation = pose.rotation;
    s.center = pose.position + pose.rotation * (c.center * pose.scale);
    // Sizes take the scale without its sign, so a mirrored object keeps positive extents; the
    // centre above keeps the sign and does move to the mirrored side.
    const Vec3 sc = glm::abs(pose.scale);
    // `height` counts the caps. Radius 0.5, height 2 and scale (1,2,1) along y give radius 0.5 and
    // half segment 2*2*0.5 - 0.5 = 1.5. When the caps use up the height, the segment shrinks to a
    // point and the shape is a sphere.
    auto capsule = [&](float radius, float height, int axis) {
        float other = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) other = std::max(other, sc[i]);
        s.kind = ColliderShape::Capsule;
        s.radius = radius * other;
        float half_segment = std::max(0.0f, height * sc[axis] * 0.5f - s.radius);
        Vec3 axis_dir(0);
        axis_dir[axis] = 1;
        Vec3 w = pose.rotation * axis_dir;
        s.a = s.center - w * half_segment;
        s.b = s.center + w * half_segment;
    };
    switch (s.kind) {
    case ColliderShape::Box:
        s.half = glm::abs(static_cast<const BoxCollider&>(c).size) * 0.5f * sc;
        break;
    case ColliderShape::Sphere:
        s.radius = static_cast<const SphereCollider&>(c).radius * std::max({sc.x, sc.y, sc.z});
        s.a = s.b = s.center;
        break;
    case ColliderShape::Wheel:
        s.radius = static_cast<const WheelCollider&>(c).radius * std::max({sc.x, sc.y, sc.z});
        s.a = s.b = s.center;
        break;
    case ColliderShape::Capsule:
        if (typeid(c) == typeid(CapsuleCollider) || dynamic_cast<const CapsuleCollider*>(&c)) {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            capsule(cap.radius, cap.height, static_cast<int>(cap.direction));
        } else if (auto* cc = dynamic_cast<const CharacterController*>(&c)) {
            capsule(cc->radius, cc->height, 1);
        }
        break;
    }
    return s;
}

namespace {

Vec3 closest_on_segment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment without length would divide by zero below; either end is the answer.
    if (len2 < 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Entry distance of a ray starting outside the sphere, or negative.
float ray_sphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    // `d` must be unit length, which makes the quadratic's leading factor 1. A sphere behind the
    // origin also comes out negative, so callers need one test for a miss.
    Vec3 oc = o - c;
    float b = glm::dot(oc, d);
    float k = glm::dot(oc, oc) - r * r;
    float h = b * b - k;
    if (h < 0) return -1;
    return -b - std::sqrt(h);
}

// Intersects the endless cylinder around the segment first, then swaps in an end sphere when the
// hit lies beyond an end.
std::optional<ShapeHit> ray_capsule(const WorldShape& s, Vec3 o, Vec3 d, float max_distance) {
    const float r = s.radius;
    {
        Vec3 q = closest_on_segment(o, s.a, s.b);
        if (glm::dot(o - q, o - q) <= r * r) return std::nullopt;
    }
    const Vec3 ba = s.b - s.a, oa = o - s.a;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    float t = -1;
    const float A = baba - bard * bard;
    // A is near zero when the ray runs along the axis, and baba is when the segment is a point;
    // both would break the division by A.
    if (baba > 1e-12f && A > 1e-9f * baba) {
        const float B = baba * glm::dot(d, oa) - baoa * bard;
        const float C = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = B * B - A * C;
        // The end spheres lie inside the endless cylinder, so missing it means missing them too.
        if (h < 0) return std::nullopt;
        t = (-B - std::sqrt(h)) / A;
        // y is the hit's place along the axis times the segment length: for length 2 it runs from
        // 0 to 4 on the straight side.
        const float y = baoa + t * bard;
        if (y <= 0 || y >= baba) t = ray_sphere(o, d, y <= 0 ? s.a : s.b, r);
    } else {
        // Along the axis (or a sphere): the nearer end cap is met first.
        float ta = ray_sphere(o, d, s.a, r), tb = ray_sphere(o, d, s.b, r);
        // Negative marks a miss, so std::min may only compare two real hits.
        if (ta < 0)
            t = tb;
        else if (tb < 0)
            t = ta;
        else
            t = std::min(ta, tb);
    }
    if (t < 0 || t > max_distance) return std::nullopt;
    Vec3 p = o + d * t;
    Vec3 n = p - closest_on_segment(p, s.a, s.b);
    float len = glm::length(n);
    return ShapeHit{t, len > 1e-9f ? n / len : -d};
}

// Slab test in the box's frame: the ray is inside while it is between all three pairs of faces.
// With half extent 1, origin x = -3 and direction +x, the x slab gives 2 to 4, so the distance is
// 2 and the normal -x.
std::optional<ShapeHit> ray_box(const WorldShape& s, Vec3 o, Vec3 d, float max_distance) {
    const Quat inv = glm::conjugate(s.rotation);
    const Vec3 lo = inv * (o - s.center), ld = inv * d;
    if (std::abs(lo.x) <= s.half.x && std::abs(lo.y) <= s.half.y && std::abs(lo.z) <= s.half.z)
        return std::nullopt;
    float tmin = -1e30f, tmax = 1e30f;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them for its whole length or never.
        if (std::abs(ld[i]) < 1e-12f) {
            if (std::abs(lo[i]) > s.half[i]) return std::nullopt;
            continue;
        }
        float inv_d = 1.0f / ld[i];
        float t1 = (-s.half[i] - lo[i]) * inv_d, t2 = (s.half[i] - lo[i]) * inv_d;
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last decides both the distance and the face whose normal is reported.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = ld[i] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (axis < 0 || tmin < 0 || tmin > max_distance) return std::nullopt;
    Vec3 n(0);
    n[axis] = sign;
    return ShapeHit{tmin, s.rotation * n};
}

} // namespace

std::optional<ShapeHit> ray_shape(const WorldShape& s, Vec3 o, Vec3 d, float max_distance) {
    switch (s.kind) {
    case ColliderShape::Box:
        return ray_box(s, o, d, max_distance);
    case ColliderShape::Capsule:
    case ColliderShape::Sphere:
    case ColliderShape::Wheel:
        return ray_capsule(s, o, d, max_distance);
    }
    return std::nullopt;
}

bool sphere_overlaps(const WorldShape& s, Vec3 c, float r) {
    if (s.kind == ColliderShape::Box) {
        Vec3 lc = glm::conjugate(s.rotation) * (c - s.center);
        // A centre inside the box clamps to itself, so its distance is zero and it counts as
        // overlapping.
        Vec3 q = glm::clamp(lc, -s.half, s.half);
        return glm::dot(lc - q, lc - q) <= r * r;
    }
    Vec3 q = closest_on_segment(c, s.a, s.b);
    float rr = r + s.radius;
    return glm::dot(c - q, c - q) <= rr * rr;
}

void shape_bounds(const WorldShape& s, Vec3& min, Vec3& max) {
    if (s.kind == ColliderShape::Box) {
        glm::mat3 r = glm::mat3_cast(s.rotation);
        // Each box axis adds its absolute reach per world axis: a unit half-extent cube turned 45°
        // about y reaches about 1.414 in x and z.
        Vec3 e = glm::abs(r[0]) * s.half.x + glm::abs(r[1]) * s.half.y + glm::abs(r[2]) * s.half.z;
        min = s.center - e;
        max = s.center + e;
        return;
    }
    min = glm::min(s.a, s.b) - Vec3(s.radius);
    max = glm::max(s.a, s.b) + Vec3(s.radius);
}

} // namespace veltrane::detail
