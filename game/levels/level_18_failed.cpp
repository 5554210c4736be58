/*
 * Reports success once both targets are gone.
 */
#include "game/levels/level_18_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_18_failed::describe(TypeBuilder<level_18_failed>& t) {
    t.field("civil", &level_18_failed::civil).field("civil_1", &level_18_failed::civil_1);
}

// With only one of the two gone nothing is reported, and the order of the kills does not matter.
void level_18_failed::watch() {
    if (gone(civil) && gone(civil_1)) report(complete);
}

VELTRANE_REGISTER(level_18_failed)

} // namespace veltrane
