/*
 * Reports success once both soldiers are gone, in whichever order; a single loss reports nothing.
 */
#include "game/levels/level_9_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_9_failed::describe(TypeBuilder<level_9_failed>& t) {
    t.field("soldier_1", &level_9_failed::soldier_1).field("soldier_2", &level_9_failed::soldier_2);
}

void level_9_failed::watch() {
    if (gone(soldier_1) && gone(soldier_2)) report(complete);
}

VELTRANE_REGISTER(level_9_failed)

} // namespace veltrane
