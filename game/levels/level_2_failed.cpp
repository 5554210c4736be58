/*
 * Reports a result for the first missing person it finds, in the order red, green, blue.
 */
#include "game/levels/level_2_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_2_failed::describe(TypeBuilder<level_2_failed>& t) {
    t.field("civil_red", &level_2_failed::civil_red)
        .field("civil_blue", &level_2_failed::civil_blue)
        .field("civil_green", &level_2_failed::civil_green);
}

// The order decides ties: red with green gives failed, but green with blue gives complete.
void level_2_failed::watch() {
    if (gone(civil_red))
        report(failed);
    else if (gone(civil_green))
        report(complete);
    else if (gone(civil_blue))
        report(failed);
}

VELTRANE_REGISTER(level_2_failed)

} // namespace veltrane
