/*
 * Reports success when the last of three targets is gone.
 */
#include "game/levels/level_20_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_20_failed::describe(TypeBuilder<level_20_failed>& t) {
    t.field("civil_red", &level_20_failed::civil_red)
        .field("civil_blue", &level_20_failed::civil_blue)
        .field("civil_green", &level_20_failed::civil_green);
}

// All three must be gone together in one check; one or two missing report nothing, whatever the
// order.
void level_20_failed::watch() {
    if (gone(civil_red) && gone(civil_blue) && gone(civil_green)) report(complete);
}

VELTRANE_REGISTER(level_20_failed)

} // namespace veltrane
