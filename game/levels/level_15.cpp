/*
 * Sets one animator bool on each of the two figures when the level starts; nothing here clears
 * them or runs per frame.
 */
#include "game/levels/level_15.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void level_15::describe(TypeBuilder<level_15>& t) {
    t.field("animvictim", &level_15::animvictim).field("animvillian", &level_15::animvillian);
}

void level_15::start() {
    staging::set_bool(animvictim, "pray", true);
    staging::set_bool(animvillian, "aim", true);
}

VELTRANE_REGISTER(level_15)

} // namespace veltrane
