/*
 * Reports a result when either of two people is gone.
 */
#include "game/levels/level_3_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_3_failed::describe(TypeBuilder<level_3_failed>& t) {
    t.field("civil_cap", &level_3_failed::civil_cap).field("civil_beg", &level_3_failed::civil_beg);
}

// The target is tested before the bystander, so losing both in one check is a win.
void level_3_failed::watch() {
    if (gone(civil_cap))
        report(complete);
    else if (gone(civil_beg))
        report(failed);
}

VELTRANE_REGISTER(level_3_failed)

} // namespace veltrane
