/*
 * Implements the curve, rotation and smoothing helpers as functions without shared state;
 * smooth_damp alone carries something between calls, in the caller's velocity. Angles go in and
 * out in degrees and are turned into radians only around the trigonometry. The angle functions
 * build on repeat and delta_angle, the rotation ones on quat_angle_axis and quat_angle.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace veltrane {

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t. The two returns above leave t strictly inside the keys, so `hi`
    // has a key before it. For keys (0, 0) and (2, 10), t = 0.5 gives 2.5; where two inner keys
    // share a time, the later one's value holds at that time.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

// The axis may have any length but zero, which cannot be normalized.
Quat quat_angle_axis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// A quaternion product applies its right factor first, so Z stands last.
Quat quat_from_euler(Vec3 d) {
    return quat_angle_axis(d.y, vec3_up) * quat_angle_axis(d.x, vec3_right) *
           quat_angle_axis(d.z, vec3_forward);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 euler_from_quat(const Quat& q) {
    // Rotation matrix of Y * X * Z, columns are the rotated axes.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward = column 2, up = column 1, right = column 0.
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about a quarter degree of vertical, both arguments of each atan2 below shrink toward
    // zero and Y and Z turn about the same line. Angles (90, 50, 20) come back as (90, 30, 0), the
    // same rotation.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole turn into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat quat_look_rotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // An `up` parallel to forward gives no right axis, so another is taken: world up, or world
    // forward when the view itself is nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? vec3_up : vec3_forward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float quat_angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the result lies in 0 to 180. The
    // dot product is the cosine of half the angle, so it is doubled below.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat quat_rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    float angle = quat_angle(from, to);
    if (angle <= 0.0f) return to;
    // With 90 degrees to go and 30 allowed, a third of the way; the cap at 1 stops at `to`.
    return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

float move_towards(float current, float target, float max_delta) {
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The test for zero also covers a negative max_delta, where the division below would be 0 / 0.
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + d / dist * max_delta;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float repeat(float t, float length) {
    // floor makes negative values wrap upward: -30 with length 360 gives 330. `length` must be
    // positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float delta_angle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerp_angle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + delta_angle(a, b) * clamp01(t);
}

float inverse_lerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * dt;
    // Approximates e^-x without calling the exponential function.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_to = target;
    float max_change = max_speed * smooth_time;
    change = std::clamp(change, -max_change, max_change);
    // Limits speed by pulling the target to within max_change of current; original_to keeps the
    // real one for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((original_to - current > 0.0f) == (out > original_to)) {
        // On reaching or passing the target it lands exactly there and the velocity becomes zero.
        out = original_to;
        velocity = dt > 0 ? (out - original_to) / dt : 0.0f;
    }
    return out;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
    Vec3 out;
    // Each axis is damped alone, so max_speed limits each component, not the length of the
    // movement.
    for (int i = 0; i < 3; ++i)
        out[i] = smooth_damp(current[i], target[i], velocity[i], smooth_time, dt, max_speed);
    return out;
}

} // namespace veltrane
