/*
 * Reports complete through the ResultWatcher base once the one object it watches is gone.
 */
#include "game/levels/level_10_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_10_failed::describe(TypeBuilder<level_10_failed>& t) {
    t.field("civil", &level_10_failed::civil);
}

void level_10_failed::watch() {
    if (gone(civil)) report(complete);
}

VELTRANE_REGISTER(level_10_failed)

} // namespace veltrane
