/*
 * Gathers the colliders below an object, has them baked into a navigation mesh and offers that
 * mesh to NavAgents while the component is enabled. The mesh is held in data_ and shared with
 * NavAgents, so disabling only withdraws it and enabling again needs no new bake.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/ShapeQueries.h"

namespace veltrane {

void NavMeshSurface::describe(TypeBuilder<NavMeshSurface>& t) {
    t.field("agent_radius", &NavMeshSurface::agent_radius)
        .field("agent_height", &NavMeshSurface::agent_height)
        .field("max_slope", &NavMeshSurface::max_slope)
        .field("step_height", &NavMeshSurface::step_height)
        .field("cell_size", &NavMeshSurface::cell_size)
        .field("bake_on_awake", &NavMeshSurface::bake_on_awake)
        .op("Bake", &NavMeshSurface::Bake);
}

NavBakeStats NavMeshSurface::bake() {
    detail::NavBakeInput in;
    in.agent_radius = agent_radius;
    in.agent_height = agent_height;
    in.max_slope = max_slope;
    in.step_height = step_height;
    in.cell_size = cell_size;
    for (Collider* c : object().get_components_in_children<Collider>(false)) {
        if (!c->enabled() || c->nav_area == NavArea::None) continue;
        const detail::WorldShape s = detail::world_shape(*c, detail::world_pose(c->object()));
        if (s.kind == ColliderShape::Box) {
            detail::add_box(in, s.center, s.rotation, s.half, c->nav_area == NavArea::Walkable);
        } else {
            // Round shapes count as the box around them.
            Vec3 lo, hi;
            detail::shape_bounds(s, lo, hi);
            // The bounds already lie along the world axes, hence the identity rotation. Bounds
            // from (0, 0, 0) to (2, 4, 2) give the centre (1, 2, 1) and the half size (1, 2, 1).
            detail::add_box(in, (lo + hi) * 0.5f, Quat(1, 0, 0, 0), (hi - lo) * 0.5f,
                            c->nav_area == NavArea::Walkable);
        }
    }
    NavBakeStats stats;
    auto data = detail::bake_nav(in, stats);
    if (!stats.ok)
        Log::line("Navigation bake of \"" + object().path() + "\" failed: " + stats.error);
    // The former mesh is withdrawn even when the new bake failed, so agents do not go on walking
    // ground that no longer matches the colliders.
    if (data_) NavAgents::get().remove_surface(*this);
    data_ = std::move(data);
    // Registering puts this surface last in the list and so makes it the current one. A later
    // on_enable may register it again, since add_surface replaces the entry of the same surface.
    if (data_ && is_active_and_enabled()) NavAgents::get().add_surface(*this, data_);
    return stats;
}

void NavMeshSurface::awake() {
    if (bake_on_awake) bake();
}

void NavMeshSurface::on_enable() {
    if (data_) NavAgents::get().add_surface(*this, data_);
}

void NavMeshSurface::on_disable() {
    NavAgents::get().remove_surface(*this);
}

VELTRANE_REGISTER(NavMeshSurface)

} // namespace veltrane
