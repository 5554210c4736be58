#pragma once
// A node of the waypoint graph (objects tagged `Waypoint`): its neighbours, and the search state
// the path follower leaves on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Waypoint : public Behaviour {
    VELTRANE_COMPONENT(Waypoint, Behaviour)
public:
    std::vector<Ref<Waypoint>> neighbors;
    Ref<Waypoint> previous;
    float distance = 0;

    static void describe(TypeBuilder<Waypoint>& t);
};

} // namespace veltrane
