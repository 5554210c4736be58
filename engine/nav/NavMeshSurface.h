#pragma once
// On a level template's root: bakes the walkable ground and the obstacles among the colliders
// of its copy (itself and its active descendants, by each collider's `nav_area`) into a
// navigation mesh as soon as the copy is built, before any start. The mesh serves agents while
// the surface is enabled on an active object; the last surface enabled wins.
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace veltrane {

namespace detail {
struct NavData;
}

struct NavBakeStats {
    bool ok = false;
    std::string error;
    int polygons = 0;
    int width = 0, depth = 0; // cells
};

class NavMeshSurface : public Behaviour {
    VELTRANE_COMPONENT(NavMeshSurface, Behaviour)
public:
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float max_slope = 45.0f; // degrees
    float step_height = 0.4f;
    float cell_size = 0; // 0 picks one from the level's extent
    bool bake_on_awake = true;

    static void describe(TypeBuilder<NavMeshSurface>& t);

    // Bakes again from the colliders as they stand now. On failure the surface keeps no mesh and
    // a log line names the object and the reason.
    NavBakeStats bake();
    bool has_mesh() const { return data_ != nullptr; }
    void Bake() { bake(); }

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    std::shared_ptr<detail::NavData> data_;
};

} // namespace veltrane
