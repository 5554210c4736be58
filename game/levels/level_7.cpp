/*
 * Registers the component and adds no behaviour of its own here.
 */
#include "game/levels/level_7.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_REGISTER(level_7)

} // namespace veltrane
