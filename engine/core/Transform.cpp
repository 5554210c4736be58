/*
 * Stores position, rotation and scale relative to the parent and derives world values by recursing
 * up the parent chain on each call, with nothing cached. World setters convert their input through
 * the parent and end in the local setters, which raise change_count_. Moving a parent therefore
 * moves its children in the world but leaves their counters alone.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace veltrane {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::set_local_position(Vec3 p) {
    local_position_ = p;
    ++change_count_;
}

void Transform::set_local_rotation(Quat q) {
    local_rotation_ = glm::normalize(q);
    ++change_count_;
}

void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    ++change_count_;
}

Mat4 Transform::local_to_world() const {
    // Applied right to left: scale, rotate, translate. With scale 2, a quarter turn about z and
    // position (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
    Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1.0f), local_scale_);
    if (Transform* p = parent()) return p->local_to_world() * m;
    return m;
}

Mat4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->transform_point(local_position_);
    return local_position_;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * local_rotation_;
    return local_rotation_;
}

Vec3 Transform::lossy_scale() const {
    // A per-axis product that cannot express the skew of a rotated child under an unevenly scaled
    // parent.
    if (Transform* p = parent()) return p->lossy_scale() * local_scale_;
    return local_scale_;
}

void Transform::set_position(Vec3 p) {
    if (Transform* parent_t = parent())
        set_local_position(parent_t->inverse_transform_point(p));
    else
        set_local_position(p);
}

void Transform::set_rotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    if (Transform* p = parent())
        set_local_rotation(glm::inverse(p->rotation()) * q);
    else
        set_local_rotation(q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    set_position(p);
    set_rotation(q);
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    set_rotation(quat_look_rotation(d, world_up));
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat r = quat_angle_axis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * r);
    else
        set_rotation(r * rotation());
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    Quat r = quat_from_euler(euler_degrees);
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * r);
    else
        set_rotation(r * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self)
        set_position(position() + rotation() * delta);
    else
        set_position(position() + delta);
}

Vec3 Transform::transform_point(Vec3 local) const {
    return Vec3(local_to_world() * Vec4(local, 1.0f));
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(world_to_local() * Vec4(world, 1.0f));
}

} // namespace veltrane
