/*
 * Keeps one process-wide list of target objects and a tracking switch, and turns them into screen
 * markers on request. Adding, removing and reading targets edit that shared state, and markers
 * computes its result afresh from the main camera at each call, so it stores no positions between
 * frames. Stopping tracking keeps the list, while reset drops both.
 */
#include "engine/services/TargetIndicators.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace veltrane {
namespace {

struct KitState {
    std::vector<Ref<SceneObject>> targets;
    bool tracking = false;
};

KitState& state() {
    static KitState s;
    return s;
}

// Drops references whose object is gone, so the loop in markers can dereference what is left.
void prune() {
    std::erase_if(state().targets, [](const Ref<SceneObject>& r) { return !r; });
}

} // namespace

void TargetIndicators::add_target(SceneObject* target) {
    if (!target) return;
    prune();
    auto& t = state().targets;
    // A target already in the list is not added twice, so it gets one marker.
    if (std::find(t.begin(), t.end(), Ref<SceneObject>(target)) == t.end()) t.emplace_back(target);
}

void TargetIndicators::remove_target(SceneObject* target) {
    std::erase_if(state().targets,
                  [&](const Ref<SceneObject>& r) { return !r || r.get() == target; });
}

void TargetIndicators::clear_targets() {
    state().targets.clear();
}

std::vector<Ref<SceneObject>> TargetIndicators::targets() {
    prune();
    return state().targets;
}

void TargetIndicators::begin_tracking() {
    state().tracking = true;
}
void TargetIndicators::stop_tracking() {
    state().tracking = false;
}
bool TargetIndicators::tracking() {
    return state().tracking;
}

std::vector<TargetMarker> TargetIndicators::markers() {
    std::vector<TargetMarker> out;
    Camera* cam = Camera::main();
    if (!state().tracking || !cam) return out;
    prune();
    const float w = float(Display::width()), h = float(Display::height());
    const Vec2 centre{w * 0.5f, h * 0.5f};
    // Half extents of the box the arrows sit on, kept at 1 pixel or more on a tiny screen.
    const Vec2 half{std::max(1.0f, centre.x - edge_margin), std::max(1.0f, centre.y - edge_margin)};
    for (const Ref<SceneObject>& r : state().targets) {
        SceneObject* o = r.get();
        if (!o->active_in_hierarchy()) continue;
        const Vec3 world = o->transform().position();
        const Vec3 p = cam->world_to_screen_point(world);
        TargetMarker m;
        m.target = r;
        m.distance = glm::length(world - cam->transform().position());
        if (p.z > 0 && p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) {
            m.position = {p.x, p.y};
            m.on_screen = true;
        } else {
            // Behind the camera the projection mirrors; flip it so the arrow points the way to
            // turn.
            Vec2 d = Vec2{p.x, p.y} - centre;
            if (p.z <= 0) d = -d;
            // A target dead in line with the centre gives no direction, so the arrow points down.
            if (glm::length(d) < 1e-4f) d = {0, -1};
            // The axis that reaches its limit first sets the scale: with half {920, 500} and d
            // {1840, 250} the factors are 0.5 and 2, so the arrow lands at centre + {920, 125}.
            const float scale = std::min(half.x / std::max(std::fabs(d.x), 1e-6f),
                                         half.y / std::max(std::fabs(d.y), 1e-6f));
            m.position = centre + d * scale;
            m.on_screen = false;
            m.angle = glm::degrees(std::atan2(d.y, d.x));
        }
        out.push_back(m);
    }
    return out;
}

void TargetIndicators::reset() {
    state() = {};
}

} // namespace veltrane
