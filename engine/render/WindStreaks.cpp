/*
 * Registers WindStreaks and describes the two fields it adds, the streaks' direction and speed.
 */
#include "engine/render/WindStreaks.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void WindStreaks::describe(TypeBuilder<WindStreaks>& t) {
    t.field("direction", &WindStreaks::direction).field("speed", &WindStreaks::speed);
}

VELTRANE_REGISTER(WindStreaks)

} // namespace veltrane
