#include "game/weapon/FPS_Touch.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void FPS_Touch::describe(TypeBuilder<FPS_Touch>&) {}

VELTRANE_REGISTER(FPS_Touch)

} // namespace veltrane
