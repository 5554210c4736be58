#pragma once
// A character or vehicle that walks the navigation mesh (DetourCrowd). It moves its object's
// transform each frame towards `destination` at `speed`, turning at `angular_speed`.
//
// - An agent that is not on a mesh (none baked, or placed off it) simply stands; a destination
//   set then, or while the agent is switched off, is ignored.
// - `set_destination` finds the path at once: `path_pending` is false right after it and
//   `remaining_distance` measures the new path. With no path, `remaining_distance` reads 0.
// - Speed changes take effect at once. Switching the agent off stops it where it stands; it keeps
//   its destination and heads for it again when switched back on.
// - Writing the transform moves (warps) the agent to the nearest point of the mesh.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

enum class AvoidanceQuality { None, Low, Medium, High };

class NavMeshAgent : public Behaviour {
    VELTRANE_COMPONENT(NavMeshAgent, Behaviour)
public:
    float speed = 3.5f;
    float angular_speed = 120.0f; // degrees per second
    float stopping_distance = 0;
    float radius = 0.5f;
    float height = 2.0f;
    bool update_rotation = true;
    AvoidanceQuality avoidance = AvoidanceQuality::Low;

    static void describe(TypeBuilder<NavMeshAgent>& t);
    ~NavMeshAgent() override;

    // False (and nothing changes) when the agent is off, off the mesh, or no path leads there.
    bool set_destination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void reset_path();

    float remaining_distance() const;
    bool path_pending() const { return false; }
    bool has_path() const { return has_path_; }
    bool is_on_nav_mesh() const { return slot_ >= 0; }
    Vec3 velocity() const;

    bool is_stopped() const { return stopped_; }
    void set_is_stopped(bool stopped) { stopped_ = stopped; }

    // Moves the agent to `position` (snapped to the mesh). False when that is off the mesh.
    bool warp(Vec3 position);

    void on_enable() override;
    void on_disable() override;

private:
    friend class NavAgents;
    int slot_ = -1; // index in the crowd, or -1 while not on a mesh
    Vec3 destination_{0, 0, 0};
    bool wants_destination_ = false; // kept across disable/enable
    bool has_path_ = false;
    bool stopped_ = false;
    float remaining_ = 0;
    Vec3 written_position_{0, 0, 0};
    float applied_speed_ = -1, applied_radius_ = -1, applied_height_ = -1;
    AvoidanceQuality applied_avoidance_ = AvoidanceQuality::None;
};

} // namespace veltrane
