/*
 * Reports success as soon as its one target is gone; watch never reports a loss itself.
 */
#include "game/levels/level_8_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_8_failed::describe(TypeBuilder<level_8_failed>& t) {
    t.field("civil", &level_8_failed::civil);
}

void level_8_failed::watch() {
    if (gone(civil)) report(complete);
}

VELTRANE_REGISTER(level_8_failed)

} // namespace veltrane
