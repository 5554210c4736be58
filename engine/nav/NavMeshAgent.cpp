/*
 * Forwards an agent component's calls and its enable and disable events to the shared NavAgents,
 * which runs the crowd and writes this object's private path state. An agent is moved only after
 * on_enable has registered it there and a place on the mesh was found.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/TypeBuilder.h"
#include "engine/nav/detail/NavWorld.h"

namespace veltrane {

VELTRANE_ENUM_NAMES(AvoidanceQuality, "none", "low", "medium", "high")

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angular_speed", &NavMeshAgent::angular_speed)
        .field("stopping_distance", &NavMeshAgent::stopping_distance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("update_rotation", &NavMeshAgent::update_rotation)
        .field("avoidance", &NavMeshAgent::avoidance)
        .op("ResetPath", &NavMeshAgent::reset_path);
}

// NavAgents keeps raw pointers, so a dying agent must leave its list; after on_disable this finds
// nothing left to remove.
NavMeshAgent::~NavMeshAgent() {
    NavAgents::get().remove_agent(*this);
}

bool NavMeshAgent::set_destination(Vec3 target) {
    if (!is_active_and_enabled()) return false;
    return NavAgents::get().path_to(*this, target);
}

void NavMeshAgent::reset_path() {
    NavAgents::get().reset_path(*this);
}

float NavMeshAgent::remaining_distance() const {
    // Rebuilding the crowd resets slot_ but not has_path_, so both are tested to keep an outdated
    // distance from being reported.
    return has_path_ && slot_ >= 0 ? remaining_ : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    return NavAgents::get().velocity(*this);
}

bool NavMeshAgent::warp(Vec3 position) {
    return NavAgents::get().warp(*this, position);
}

void NavMeshAgent::on_enable() {
    NavAgents::get().add_agent(*this);
}
void NavMeshAgent::on_disable() {
    NavAgents::get().remove_agent(*this);
}

VELTRANE_REGISTER(NavMeshAgent)

} // namespace veltrane
