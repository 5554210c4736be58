/*
 * Each contact tagged "bank" turns the carrier, puts the carried sack on view and hides the next
 * entry of the waiting list, with count1 as the index into that list.
 */
#include "game/levels/level_14_1.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void level_14_1::describe(TypeBuilder<level_14_1>& t) {
    using L = level_14_1;
    t.field("anim", &L::anim)
        .field("Civilian", &L::Civilian)
        .field("Sack", &L::Sack)
        .field("Sacks", &L::Sacks)
        .field("count1", &L::count1);
}

void level_14_1::on_trigger_enter(Collider& other) {
    if (other.object().tag != "bank") return;
    staging::set_yaw(Civilian.get(), -180);
    mission::show(Sack, true);
    // Contacts one to three hide entries 0, 1 and 2; a fourth finds count1 at 3 and still turns
    // him and shows the sack, but takes nothing.
    if (count1 > 2) return;
    if (const Ref<SceneObject>* sack = mission::at(Sacks, count1)) mission::show(*sack, false);
    ++count1;
}

VELTRANE_REGISTER(level_14_1)

} // namespace veltrane
