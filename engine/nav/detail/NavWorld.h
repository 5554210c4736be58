#pragma once
// The Recast/Detour side of navigation. Included only by engine/nav .cpp files: Recast and
// Detour headers never reach a public engine header.
#include "engine/math/Math.h"
#include "engine/nav/NavMeshSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace veltrane {

class NavMeshAgent;

namespace detail {

// A baked mesh and the query object that searches it.
struct NavData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavData() = default;
    NavData(const NavData&) = delete;
    NavData& operator=(const NavData&) = delete;
    ~NavData();
};

// A solid box that nothing may walk through or stand on.
struct NavObstacle {
    Vec3 center;
    Vec3 axes[3]; // unit, world space
    Vec3 half;
};

// The ground as triangles and the obstacles as boxes, gathered from the colliders of a surface
// in world space.
struct NavBakeInput {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<NavObstacle> obstacles;
    float agent_radius = 0.5f, agent_height = 2, max_slope = 45, step_height = 0.4f, cell_size = 0;
};

std::shared_ptr<NavData> bake_nav(const NavBakeInput& in, NavBakeStats& stats);
void add_box(NavBakeInput& in, Vec3 center, Quat rotation, Vec3 half, bool walkable);

} // namespace detail

// Every enabled agent, the crowd that moves them on the current mesh, and the surfaces.
class NavAgents {
public:
    static NavAgents& get();

    void add_surface(NavMeshSurface& s, std::shared_ptr<detail::NavData> data);
    void remove_surface(NavMeshSurface& s);
    detail::NavData* current() const;

    void add_agent(NavMeshAgent& a);
    void remove_agent(NavMeshAgent& a);
    bool path_to(NavMeshAgent& a, Vec3 target);
    void reset_path(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, Vec3 position);
    Vec3 velocity(const NavMeshAgent& a) const;

    // One frame of movement: crowd steering, then transforms written.
    void update(float dt);

private:
    NavAgents();
    void rebuild_crowd();
    bool place(NavMeshAgent& a, Vec3 position);
    void unplace(NavMeshAgent& a);
    void apply_params(NavMeshAgent& a);
    float measure_remaining(const NavMeshAgent& a, const dtCrowdAgent& ag) const;

    struct SurfaceEntry {
        NavMeshSurface* surface;
        std::shared_ptr<detail::NavData> data;
    };
    std::vector<SurfaceEntry> surfaces_;
    std::shared_ptr<detail::NavData> crowd_data_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    int placed_ = 0;
    std::vector<NavMeshAgent*> agents_; // enabled, in the order they were enabled
    std::vector<NavMeshAgent*> slots_;  // crowd index → agent
    std::vector<Vec3> path_ends_;       // crowd index → end of the current path
};

} // namespace veltrane
