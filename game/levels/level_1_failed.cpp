/*
 * Reports a win for losing the red one and a loss for losing the green or blue one.
 */
#include "game/levels/level_1_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_1_failed::describe(TypeBuilder<level_1_failed>& t) {
    t.field("civil_red", &level_1_failed::civil_red)
        .field("civil_blue", &level_1_failed::civil_blue)
        .field("civil_green", &level_1_failed::civil_green);
}

// Red is tested first, so red and a bystander gone in the same check still count as complete.
void level_1_failed::watch() {
    if (gone(civil_red))
        report(complete);
    else if (gone(civil_green))
        report(failed);
    else if (gone(civil_blue))
        report(failed);
}

VELTRANE_REGISTER(level_1_failed)

} // namespace veltrane
