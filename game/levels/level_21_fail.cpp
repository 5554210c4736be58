/*
 * Reports a result for the loss of either of two people.
 */
#include "game/levels/level_21_fail.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_21_fail::describe(TypeBuilder<level_21_fail>& t) {
    t.field("looch", &level_21_fail::looch).field("civil_man", &level_21_fail::civil_man);
}

// The target goes first: both gone in the same check give complete.
void level_21_fail::watch() {
    if (gone(looch))
        report(complete);
    else if (gone(civil_man))
        report(failed);
}

VELTRANE_REGISTER(level_21_fail)

} // namespace veltrane
