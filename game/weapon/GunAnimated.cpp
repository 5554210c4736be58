#include "game/weapon/GunAnimated.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void GunAnimated::describe(TypeBuilder<GunAnimated>&) {}

VELTRANE_REGISTER(GunAnimated)

} // namespace veltrane
