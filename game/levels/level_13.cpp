/*
 * Sets the opening pose of two characters by raising one animator flag on each, once at the start.
 */
#include "game/levels/level_13.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void level_13::describe(TypeBuilder<level_13>& t) {
    t.field("male", &level_13::male)
        .field("male_ragdoll", &level_13::male_ragdoll)
        .field("female2", &level_13::female2);
}

void level_13::start() {
    // One field is a scene object and the other an animator, and set_bool is called with either.
    staging::set_bool(male.get(), "villian", true);
    staging::set_bool(female2, "victim", true);
}

VELTRANE_REGISTER(level_13)

} // namespace veltrane
