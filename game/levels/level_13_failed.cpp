/*
 * Reports failed once civil is gone, or complete once villian is gone while civil remains.
 */
#include "game/levels/level_13_failed.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_13_failed::describe(TypeBuilder<level_13_failed>& t) {
    t.field("civil", &level_13_failed::civil).field("villian", &level_13_failed::villian);
}

void level_13_failed::watch() {
    if (gone(civil))
        report(failed);
    else if (gone(villian))
        report(complete);
}

VELTRANE_REGISTER(level_13_failed)

} // namespace veltrane
