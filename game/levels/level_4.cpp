/*
 * Registers a component that has no fields and no behaviour.
 */
#include "game/levels/level_4.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_REGISTER(level_4)

} // namespace veltrane
