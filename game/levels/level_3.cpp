/*
 * Exposes three scene references under their field names and registers the component; it runs no
 * logic.
 */
#include "game/levels/level_3.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_3::describe(TypeBuilder<level_3>& t) {
    t.field("cam", &level_3::cam)
        .field("victim", &level_3::victim)
        .field("perpetrator", &level_3::perpetrator);
}

VELTRANE_REGISTER(level_3)

} // namespace veltrane
