#pragma once
// Moves its object along the waypoint graph (objects tagged `Waypoint`) at `walkSpeed`: an A*
// search from the waypoint nearest the object to the one nearest the destination, then one
// straight, timed leg per waypoint.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <vector>

namespace veltrane {

class PathManager_WP : public Behaviour {
    VELTRANE_COMPONENT(PathManager_WP, Behaviour)
public:
    float walkSpeed = 5;
    std::vector<Vec3> currentPath;         // a stack: the next position is the last element
    Vec3 currentWaypointPosition{0, 0, 0}; // where the current leg started
    float moveTimeTotal = 0;
    float moveTimeCurrent = 0;

    static void describe(TypeBuilder<PathManager_WP>& t);

    void NavigateTo(Vec3 destination);
    void Stop();
    void update() override;
};

} // namespace veltrane
