/*
 * Registers the component type with the engine and adds nothing else.
 */
#include "game/ui/AnimScript.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_REGISTER(AnimScript)

} // namespace veltrane
