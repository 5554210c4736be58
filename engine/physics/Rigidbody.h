#pragma once
// A body moved by the simulation. The solid colliders on its own object are its shape; while it
// is dynamic the simulation writes its pose to the transform after every fixed step, and a
// transform written by game code teleports it. Kinematic bodies follow their transforms.
// Angular values are in degrees (per second) about world axes.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Behaviour {
    VELTRANE_COMPONENT(Rigidbody, Behaviour)
public:
    float mass = 1.0f;
    float drag = 0;
    float angular_drag = 0.05f;
    bool is_kinematic = false;
    bool use_gravity = true;
    bool freeze_rotation = false;

    static void describe(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    // Applied during the next fixed step.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void add_force_at_position(Vec3 force, Vec3 world_point);

    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const; // degrees per second
    void set_angular_velocity(Vec3 degrees_per_second);
    // The velocity of a world point moving with the body.
    Vec3 point_velocity(Vec3 world_point) const;

    void make_dynamic() { set_kinematic(false); }
    void make_kinematic() { set_kinematic(true); }
    void set_kinematic(bool kinematic);
    bool is_dynamic() const { return !is_kinematic; }

    void on_enable() override;
    void on_disable() override;
};

} // namespace veltrane
