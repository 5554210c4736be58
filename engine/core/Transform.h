#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// computed through the parent chain on demand.
#include "engine/math/Math.h"

#include <cstdint>

namespace veltrane {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_scale(Vec3 s);
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(quat_from_euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
    void set_position_and_rotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * vec3_forward; }
    Vec3 right() const { return rotation() * vec3_right; }
    Vec3 up() const { return rotation() * vec3_up; }

    void look_at(Vec3 target, Vec3 world_up = vec3_up);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotate(Vec3 euler_degrees, Space space = Space::Self);
    void translate(Vec3 delta, Space space = Space::Self);

    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    // Raised by every change of this transform or of a parent above it is not tracked here;
    // physics compares it to tell moving objects from static ones.
    uint32_t change_count() const { return change_count_; }

private:
    SceneObject& owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    uint32_t change_count_ = 0;
};

} // namespace veltrane
