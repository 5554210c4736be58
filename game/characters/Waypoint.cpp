/*
 * Exposes a waypoint's links and search state to reflection under their field names; it has no
 * behaviour of its own.
 */
#include "game/characters/Waypoint.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Waypoint::describe(TypeBuilder<Waypoint>& t) {
    t.field("neighbors", &Waypoint::neighbors)
        .field("previous", &Waypoint::previous)
        .field("distance", &Waypoint::distance);
}

VELTRANE_REGISTER(Waypoint)

} // namespace veltrane
