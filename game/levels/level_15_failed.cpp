/*
 * Reports a result for whichever of the two people is gone.
 */
#include "game/levels/level_15_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_15_failed::describe(TypeBuilder<level_15_failed>& t) {
    t.field("civil_victim", &level_15_failed::civil_victim)
        .field("civil_perpetrator", &level_15_failed::civil_perpetrator);
}

// If both are gone in the same check the result is failed, since the perpetrator is reached only
// through the else.
void level_15_failed::watch() {
    if (gone(civil_victim))
        report(failed);
    else if (gone(civil_perpetrator))
        report(complete);
}

VELTRANE_REGISTER(level_15_failed)

} // namespace veltrane
