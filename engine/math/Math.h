#pragma once
// Vector, rotation and colour types of the world and the conventions they follow:
// metres, seconds, degrees; Y up, Z forward, X right. Euler angles apply Z first, then X, then
// Y; a positive Y angle turns +Z toward +X and a positive X angle turns the view down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace veltrane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle as x, y (lower-left corner), width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A piecewise-linear curve through (time, value) keys sorted by time; flat outside its keys.
struct Curve {
    struct Key {
        float time = 0, value = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> keys;
    float evaluate(float t) const;
    friend bool operator==(const Curve&, const Curve&) = default;
};

inline constexpr Vec3 vec3_up{0, 1, 0};
inline constexpr Vec3 vec3_forward{0, 0, 1};
inline constexpr Vec3 vec3_right{1, 0, 0};

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat quat_from_euler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), that quat_from_euler turns back into q.
Vec3 euler_from_quat(const Quat& q);
Quat quat_angle_axis(float degrees, Vec3 axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat quat_look_rotation(Vec3 forward, Vec3 up = vec3_up);
float quat_angle(const Quat& a, const Quat& b);
Quat quat_rotate_towards(const Quat& from, const Quat& to, float max_degrees);

float move_towards(float current, float target, float max_delta);
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
float lerp(float a, float b, float t); // t clamped to [0, 1]
float lerp_angle(float a, float b, float t);
float delta_angle(float current, float target); // shortest signed difference, in (-180, 180]
float repeat(float t, float length);
float inverse_lerp(float a, float b, float v);
// Critically damped spring toward target; `velocity` carries state between calls.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = INFINITY);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = INFINITY);

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

} // namespace veltrane
