/*
 * Passes a contact on to the shared fail step, which makes the rifle test itself, so only the
 * switch and the name are checked here.
 */
#include "game/levels/LevelFailOnCubeTouch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

void LevelFailOnCubeTouch::on_trigger_enter(Collider& other) {
    if (enabled() && other.object().name == "Fail Cube") staging::fail_lost_target();
}

VELTRANE_REGISTER(LevelFailOnCubeTouch)

} // namespace veltrane
