/*
 * Swaps one scene object for another when something tagged "Civilian" enters the trigger.
 */
#include "game/levels/level_2.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void level_2::describe(TypeBuilder<level_2>& t) {
    t.field("p1", &level_2::p1).field("p2", &level_2::p2);
}

// Only p2 is hidden here; p1 keeps whatever visibility the scene gave it until the swap.
void level_2::start() {
    mission::show(p2, false);
}

void level_2::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Civilian") return;
    mission::show(p1, false);
    mission::show(p2, true);
}

VELTRANE_REGISTER(level_2)

} // namespace veltrane
