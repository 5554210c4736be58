/*
 * Being enabled is the whole trigger; the result of the shared fail step is ignored.
 */
#include "game/levels/LevelFailOnCubeTouch_enabled.h"

#include "engine/core/TypeBuilder.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

void LevelFailOnCubeTouch_enabled::on_enable() {
    staging::fail_lost_target();
}

VELTRANE_REGISTER(LevelFailOnCubeTouch_enabled)

} // namespace veltrane
