/*
 * Filters contacts by object name, sets off the optional explosion and then hands over to the
 * shared fail step.
 */
#include "game/levels/LevelFailOnCarhit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/_explosion.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

void LevelFailOnCarhit::describe(TypeBuilder<LevelFailOnCarhit>& t) {
    t.field("failed_script_object", &LevelFailOnCarhit::failed_script_object);
}

void LevelFailOnCarhit::on_trigger_enter(Collider& other) {
    // The rifle's outcome is tested here as well as in fail_lost_target, because the explosion
    // comes first and must not happen after a rifle failure.
    if (other.object().name != "Fail Cube" || staging::rifle_failed()) return;
    if (failed_script_object)
        if (auto* blast = failed_script_object->get_component<_explosion>())
            blast->destroy_failed();
    staging::fail_lost_target();
}

VELTRANE_REGISTER(LevelFailOnCarhit)

} // namespace veltrane
