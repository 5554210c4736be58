/*
 * Turns the loss of one of four people into a mission result, testing the three bystanders before
 * the thief.
 */
#include "game/levels/level_14_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_14_failed::describe(TypeBuilder<level_14_failed>& t) {
    t.field("civil_red", &level_14_failed::civil_red)
        .field("civil_blue", &level_14_failed::civil_blue)
        .field("civil_green", &level_14_failed::civil_green)
        .field("thief", &level_14_failed::thief);
}

// The order settles ties: thief and a bystander gone in the same check report failed, because the
// thief's branch comes last.
void level_14_failed::watch() {
    if (gone(civil_red))
        report(failed);
    else if (gone(civil_green))
        report(failed);
    else if (gone(civil_blue))
        report(failed);
    else if (gone(thief))
        report(complete);
}

VELTRANE_REGISTER(level_14_failed)

} // namespace veltrane
