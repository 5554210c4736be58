/*
 * Keeps the registered surfaces and agents and runs one Detour crowd on the mesh of the surface
 * added last. A change of surfaces rebuilds the crowd and places the agents anew. update first
 * takes over what game code changed on transforms and settings, then steps the crowd, then writes
 * positions, turns and remaining distances back. An agent's slot_ links it to its crowd entry, and
 * -1 means it has none. Its wish for a destination outlives the slot, so that callers of place can
 * restore the path.
 */
#include "engine/nav/detail/NavWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

namespace veltrane {

namespace {

constexpr int max_path = 512;
// A lower limit for stopping_distance, whose default of 0 might never be reached exactly.
constexpr float arrival_distance = 0.05f;
// Speed changes take effect within one step.
constexpr float instant_acceleration = 1e6f;

// Half sizes of the box searched for ground around an agent. A radius of 0.5 and height of 2 give
// 1 sideways and 2 up and down; a radius of 0.8 gives 1.6 sideways.
void agent_extents(const NavMeshAgent& a, float* ext) {
    const float horizontal = std::max(1.0f, 2 * a.radius);
    ext[0] = ext[2] = horizontal;
    ext[1] = std::max(2.0f, a.height);
}

} // namespace

// Never deleted, so that agents destroyed during program exit can still call it from their
// destructor.
NavAgents& NavAgents::get() {
    static NavAgents* agents = new NavAgents();
    return *agents;
}

NavAgents::NavAgents() = default;

detail::NavData* NavAgents::current() const {
    return surfaces_.empty() ? nullptr : surfaces_.back().data.get();
}

void NavAgents::add_surface(NavMeshSurface& s, std::shared_ptr<detail::NavData> data) {
    // A surface has at most one entry; adding it again moves it to the end and so makes it
    // current.
    std::erase_if(surfaces_, [&](const SurfaceEntry& e) { return e.surface == &s; });
    surfaces_.push_back({&s, std::move(data)});
    rebuild_crowd();
}

void NavAgents::remove_surface(NavMeshSurface& s) {
    const size_t before = surfaces_.size();
    std::erase_if(surfaces_, [&](const SurfaceEntry& e) { return e.surface == &s; });
    if (surfaces_.size() != before) rebuild_crowd();
}

// Slots are cleared before the old crowd is freed, so that place does not try to remove agents
// from a crowd that is gone. The crowd also goes before crowd_data_ changes, because it points
// into that mesh and this reference may be the last one holding it.
void NavAgents::rebuild_crowd() {
    for (NavMeshAgent* a : agents_)
        a->slot_ = -1;
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    placed_ = 0;
    slots_.clear();
    path_ends_.clear();
    crowd_data_ = surfaces_.empty() ? nullptr : surfaces_.back().data;
    if (!crowd_data_) return;
    capacity_ = 64;
    // Leaves at least one slot spare: 63 agents fit into 64, while 64 agents lead to 128.
    while (capacity_ < static_cast<int>(agents_.size()) + 1)
        capacity_ *= 2;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity_, 2.0f, crowd_data_->mesh)) {
        if (crowd_) dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Avoidance qualities: None uses none of these; Low, Medium, High sample ever more finely.
    const unsigned char divs[4] = {5, 5, 5, 7}, rings[4] = {2, 2, 2, 2}, depth[4] = {1, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    crowd_->getEditableFilter(0)->setIncludeFlags(1);
    slots_.assign(static_cast<size_t>(capacity_), nullptr);
    path_ends_.assign(static_cast<size_t>(capacity_), Vec3(0));
    // Iterates over a copy because place can reorder agents_.
    std::vector<NavMeshAgent*> all = agents_;
    for (NavMeshAgent* a : all) {
        if (!place(*a, a->transform().position())) continue;
        if (a->wants_destination_) path_to(*a, a->destination_);
    }
}

// Needs a valid slot. The applied_ values record what the crowd was given, so that update calls
// this again only after a change.
void NavAgents::apply_params(NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = instant_acceleration;
    p.maxSpeed = a.stopped_ ? 0.0f : std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 8;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    // Paths are searched in full when set, so the per-frame visibility shortcut is not needed.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != AvoidanceQuality::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance));
    }
    p.queryFilterType = 0;
    crowd_->updateAgentParameters(a.slot_, &p);
    a.applied_speed_ = p.maxSpeed;
    a.applied_radius_ = a.radius;
    a.applied_height_ = a.height;
    a.applied_avoidance_ = a.avoidance;
    // Slower at once, not after braking.
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.slot_);
    const float v = dtVlen(ag->vel);
    if (v > p.maxSpeed) {
        const float k = v > 0 ? p.maxSpeed / v : 0;
        dtVscale(ag->vel, ag->vel, k);
        dtVscale(ag->nvel, ag->nvel, k);
        dtVscale(ag->dvel, ag->dvel, k);
    }
}

// Leaves the agent without a path, so callers that want its destination back must call path_to
// afterwards. The old slot is given up first, which means a failure leaves the agent off the mesh.
bool NavAgents::place(NavMeshAgent& a, Vec3 position) {
    unplace(a);
    if (!crowd_) return false;
    detail::NavData& d = *crowd_data_;
    float ext[3];
    agent_extents(a, ext);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(d.query->findNearestPoly(&position.x, ext, &d.filter, &ref, nearest)) ||
        !ref)
        return false;
    if (placed_ >= capacity_) {
        // Full: a crowd twice the size takes everyone again, this agent included.
        capacity_ *= 2;
        agents_.erase(std::find(agents_.begin(), agents_.end(), &a));
        agents_.push_back(&a);
        // The rebuild places agents by their transforms, which is why callers must have `position`
        // in the transform already.
        rebuild_crowd();
        return a.slot_ >= 0;
    }
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = instant_acceleration;
    // The crowd needs an entry before apply_params can edit it, so only the basic values are
    // passed here.
    const int slot = crowd_->addAgent(nearest, &p);
    if (slot < 0) return false;
    a.slot_ = slot;
    slots_[static_cast<size_t>(slot)] = &a;
    ++placed_;
    apply_params(a);
    // Stores the transform's position and not the snapped one; otherwise the next update would
    // mistake the difference for a move by game code.
    a.written_position_ = a.transform().position();
    a.has_path_ = false;
    a.remaining_ = 0;
    return true;
}

void NavAgents::unplace(NavMeshAgent& a) {
    if (a.slot_ < 0) return;
    if (crowd_) crowd_->removeAgent(a.slot_);
    slots_[static_cast<size_t>(a.slot_)] = nullptr;
    a.slot_ = -1;
    --placed_;
    a.has_path_ = false;
    a.remaining_ = 0;
}

// Without a crowd the agent merely waits in the list until rebuild_crowd places it.
void NavAgents::add_agent(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) != agents_.end()) return;
    agents_.push_back(&a);
    if (!crowd_) return;
    if (place(a, a.transform().position()) && a.wants_destination_) path_to(a, a.destination_);
}

void NavAgents::remove_agent(NavMeshAgent& a) {
    unplace(a);
    std::erase(agents_, &a);
}

// Searches the path at once and puts it straight into the crowd agent, instead of requesting a
// target that the crowd would resolve over later updates. The early returns leave the agent's
// former path as it was.
bool NavAgents::path_to(NavMeshAgent& a, Vec3 target) {
    if (a.slot_ < 0 || !crowd_) return false;
    detail::NavData& d = *crowd_data_;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.slot_);
    const dtPolyRef start = ag->corridor.getFirstPoly();
    const float ext[3] = {2, 4, 2};
    dtPolyRef end = 0;
    float end_pos[3];
    if (dtStatusFailed(d.query->findNearestPoly(&target.x, ext, &d.filter, &end, end_pos)) ||
        !end || !start)
        return false;
    dtPolyRef path[max_path];
    int npath = 0;
    const dtStatus status =
        d.query->findPath(start, end, ag->npos, end_pos, &d.filter, path, &npath, max_path);
    if (dtStatusFailed(status) || npath == 0) return false;
    // The search may end short of the target's polygon. The end point is then pulled onto the last
    // polygon reached, and the agent walks that far.
    if (path[npath - 1] != end)
        d.query->closestPointOnPoly(path[npath - 1], end_pos, end_pos, nullptr);
    ag->corridor.reset(start, ag->npos);
    ag->corridor.setCorridor(end_pos, path, npath);
    ag->boundary.reset();
    ag->partial = path[npath - 1] != end;
    ag->targetRef = path[npath - 1];
    dtVcopy(ag->targetPos, end_pos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    path_ends_[static_cast<size_t>(a.slot_)] = Vec3(end_pos[0], end_pos[1], end_pos[2]);

    float straight[3 * 32];
    int nstraight = 0;
    d.query->findStraightPath(ag->npos, end_pos, path, npath, straight, nullptr, nullptr,
                              &nstraight, 32);
    float len = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < nstraight; ++i) {
        len += dtVdist(prev, &straight[3 * i]);
        prev = &straight[3 * i];
    }
    // The buffer was filled, so the rest is estimated as a straight line. If corner 32 was the end
    // itself, this adds zero.
    if (nstraight == 32) len += dtVdist(prev, end_pos);
    a.remaining_ = len;
    a.has_path_ = true;
    // The raw target is kept, not the snapped end point, so another mesh can resolve it afresh.
    a.destination_ = target;
    a.wants_destination_ = true;
    return true;
}

void NavAgents::reset_path(NavMeshAgent& a) {
    a.wants_destination_ = false;
    a.has_path_ = false;
    a.remaining_ = 0;
    if (a.slot_ >= 0 && crowd_) crowd_->resetMoveTarget(a.slot_);
}

bool NavAgents::warp(NavMeshAgent& a, Vec3 position) {
    if (!a.is_active_and_enabled()) return false;
    // The transform moves even if no ground is found. The agent then stays out of the crowd until
    // a later warp, enabling or rebuild places it.
    a.transform().set_position(position);
    if (!place(a, position)) return false;
    if (a.wants_destination_) path_to(a, a.destination_);
    return true;
}

Vec3 NavAgents::velocity(const NavMeshAgent& a) const {
    if (a.slot_ < 0 || !crowd_) return Vec3(0);
    const float* v = crowd_->getAgent(a.slot_)->vel;
    return {v[0], v[1], v[2]};
}

float NavAgents::measure_remaining(const NavMeshAgent& a, const dtCrowdAgent& ag) const {
    const Vec3 end = path_ends_[static_cast<size_t>(a.slot_)];
    // After arrival the crowd has no target and no corners, so the straight distance to the stored
    // end is used.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0)
        return glm::distance(Vec3(ag.npos[0], ag.npos[1], ag.npos[2]), end);
    float len = 0;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        len += dtVdist(prev, &ag.cornerVerts[3 * i]);
        prev = &ag.cornerVerts[3 * i];
    }
    // The crowd knows only the next few corners. If the last of them is not the end, a straight
    // line stands in for the rest, so the result can be shorter than the real path.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) len += dtVdist(prev, &end.x);
    return len;
}

void NavAgents::update(float dt) {
    if (!crowd_ || placed_ == 0 || dt <= 0) return;
    // Index loops: a warp may rebuild the crowd's slots but never the list of agents.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.slot_ < 0) continue;
        const Vec3 p = a.transform().position();
        // The small tolerance keeps rounding from counting as a move.
        if (glm::distance(p, a.written_position_) > 1e-3f) {
            // Moved by game code: carry on from there.
            if (place(a, p) && a.wants_destination_) path_to(a, a.destination_);
            if (a.slot_ < 0) continue;
        }
        const float wanted = a.stopped_ ? 0.0f : std::max(a.speed, 0.0f);
        if (wanted != a.applied_speed_ || a.radius != a.applied_radius_ ||
            a.height != a.applied_height_ || a.avoidance != a.applied_avoidance_)
            apply_params(a);
    }
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.slot_ < 0) continue;
        const dtCrowdAgent& ag = *crowd_->getAgent(a.slot_);
        Transform& t = a.transform();
        t.set_position({ag.npos[0], ag.npos[1], ag.npos[2]});
        // Read back from the transform so that a rounding difference in set_position is not taken
        // for a move next time.
        a.written_position_ = t.position();
        const Vec3 flat(ag.vel[0], 0, ag.vel[2]);
        // Below a speed of 0.01 the direction is mostly noise, and normalizing a zero vector would
        // give NaN.
        if (a.update_rotation && glm::dot(flat, flat) > 1e-4f) {
            const Quat now = t.rotation();
            // Walking straight on, as agents mostly do, needs no turn.
            if (glm::dot(now * vec3_forward, glm::normalize(flat)) < 0.99999f)
                t.set_rotation(
                    quat_rotate_towards(now, quat_look_rotation(flat), a.angular_speed * dt));
        }
        if (!a.has_path_) continue;
        a.remaining_ = measure_remaining(a, ag);
        // Only the crowd's target is dropped on arrival. has_path_ and the wished destination
        // stay, so remaining_distance goes on measuring, and a later warp or rebuild sends the
        // agent there again.
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
            a.remaining_ <= std::max(a.stopping_distance, arrival_distance))
            crowd_->resetMoveTarget(a.slot_);
    }
}

} // namespace veltrane
