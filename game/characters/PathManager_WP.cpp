/*
 * Finds a route over tagged waypoints and walks the object along it. NavigateTo() runs the whole
 * search in one call and leaves positions in `currentPath`, goal first and the object's own
 * position last. update() takes them from the back, one timed leg after another, until none is
 * left. The route ends at the waypoint nearest the destination, not at the destination itself.
 */
#include "game/characters/PathManager_WP.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Waypoint.h"

#include <algorithm>

namespace veltrane {

void PathManager_WP::describe(TypeBuilder<PathManager_WP>& t) {
    t.field("walkSpeed", &PathManager_WP::walkSpeed)
        .field("currentPath", &PathManager_WP::currentPath)
        .field("currentWaypointPosition", &PathManager_WP::currentWaypointPosition)
        .field("moveTimeTotal", &PathManager_WP::moveTimeTotal)
        .field("moveTimeCurrent", &PathManager_WP::moveTimeCurrent);
}

namespace {

// The first of the nearest wins a tie (hierarchy order).
Waypoint* nearest(const std::vector<Waypoint*>& nodes, Vec3 to) {
    Waypoint* best = nullptr;
    float best_d = 0;
    for (Waypoint* w : nodes) {
        const float d = glm::distance(w->transform().position(), to);
        if (!best || d < best_d) {
            best = w;
            best_d = d;
        }
    }
    return best;
}

float between(const Waypoint& a, const Waypoint& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

} // namespace

void PathManager_WP::NavigateTo(Vec3 destination) {
    currentPath.clear();
    std::vector<Waypoint*> nodes;
    for (SceneObject* o : Runtime::find_all_with_tag("Waypoint"))
        if (auto* w = o->get_component<Waypoint>()) nodes.push_back(w);
    Waypoint* start = nearest(nodes, transform().position());
    Waypoint* goal = nearest(nodes, destination);
    // With no waypoints, or one that is nearest to both ends, the path stays empty.
    if (!start || !goal || start == goal) return;

    struct Entry {
        Waypoint* node;
        float estimate;
    };
    std::vector<Entry> open{{start, between(*start, *goal)}};
    std::vector<Waypoint*> closed;
    // Links and distances are kept on the shared waypoints, so the start must be reset: the other
    // distances add up from it.
    start->previous = nullptr;
    start->distance = 0;
    auto listed = [&](const Waypoint* w) {
        return std::ranges::find(closed, w) != closed.end() ||
               std::ranges::any_of(open, [w](const Entry& e) { return e.node == w; });
    };
    bool reached = false;
    while (!open.empty()) {
        // The smallest estimate; the earliest added wins a tie.
        auto it = std::ranges::min_element(open, {}, &Entry::estimate);
        Waypoint* current = it->node;
        open.erase(it);
        closed.push_back(current);
        if (current == goal) {
            reached = true;
            break;
        }
        for (const Ref<Waypoint>& ref : current->neighbors) {
            Waypoint* n = ref.get();
            // Skipping listed nodes lets each one enter `open` once at most, so the loop ends even
            // when neighbours form a cycle.
            if (!n || listed(n)) continue;
            n->previous = Ref<Waypoint>(current);
            n->distance = current->distance + between(*current, *n);
            open.push_back({n, n->distance + between(*n, *goal)});
        }
    }
    if (!reached) return;
    // A route S, A, G gives [G, A, here]: the start waypoint is left out and the object's own
    // position takes its place.
    for (Waypoint* w = goal; w && w != start; w = w->previous.get())
        currentPath.push_back(w->transform().position());
    currentPath.push_back(transform().position());
}

void PathManager_WP::Stop() {
    currentPath.clear();
    moveTimeTotal = moveTimeCurrent = 0;
}

void PathManager_WP::update() {
    if (currentPath.empty()) return;
    if (moveTimeCurrent < moveTimeTotal) {
        moveTimeCurrent = std::min(moveTimeCurrent + Time::delta_time, moveTimeTotal);
        // A leg of no length has a total of 0 and fails the test above, so it never divides by
        // zero.
        const float f = moveTimeCurrent / moveTimeTotal;
        transform().set_position(glm::mix(currentWaypointPosition, currentPath.back(), f));
        return;
    }
    currentWaypointPosition = currentPath.back();
    currentPath.pop_back();
    if (currentPath.empty()) {
        moveTimeTotal = moveTimeCurrent = 0;
        return;
    }
    moveTimeCurrent = 0;
    // At speed 5 a leg of 10 units takes 2 s, so after 0.5 s the object is a quarter of the way.
    moveTimeTotal = glm::distance(currentWaypointPosition, currentPath.back()) / walkSpeed;
}

VELTRANE_REGISTER(PathManager_WP)

} // namespace veltrane
