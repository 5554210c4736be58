/*
 * Watches three pairs of people: one loss among the red or green fails, while success needs both
 * blue ones gone.
 */
#include "game/levels/level_6_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_6_failed::describe(TypeBuilder<level_6_failed>& t) {
    t.field("civil_red", &level_6_failed::civil_red)
        .field("civil_blue", &level_6_failed::civil_blue)
        .field("civil_green", &level_6_failed::civil_green)
        .field("civil_red1", &level_6_failed::civil_red1)
        .field("civil_blue1", &level_6_failed::civil_blue1)
        .field("civil_green1", &level_6_failed::civil_green1);
}

// Failure is tested first, so the second blue and a green one lost in the same check give failed;
// one blue alone reports nothing.
void level_6_failed::watch() {
    if (gone(civil_red) || gone(civil_red1))
        report(failed);
    else if (gone(civil_green) || gone(civil_green1))
        report(failed);
    else if (gone(civil_blue) && gone(civil_blue1))
        report(complete);
}

VELTRANE_REGISTER(level_6_failed)

} // namespace veltrane
