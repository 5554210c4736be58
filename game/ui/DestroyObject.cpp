/*
 * Schedules the removal of its own object once, in start, so a later change to Time has no effect.
 */
#include "game/ui/DestroyObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void DestroyObject::describe(TypeBuilder<DestroyObject>& t) {
    t.field("Time", &DestroyObject::Time);
}

void DestroyObject::start() {
    Runtime::destroy(&object(), Time);
}

VELTRANE_REGISTER(DestroyObject)

} // namespace veltrane
