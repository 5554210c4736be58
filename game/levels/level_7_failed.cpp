/*
 * Reports success when its single target is gone; watch itself has no failing branch.
 */
#include "game/levels/level_7_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_7_failed::describe(TypeBuilder<level_7_failed>& t) {
    t.field("civil", &level_7_failed::civil);
}

void level_7_failed::watch() {
    if (gone(civil)) report(complete);
}

VELTRANE_REGISTER(level_7_failed)

} // namespace veltrane
