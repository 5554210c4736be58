/*
 * Swaps a dying character for a temporary body.
 */
#include "game/characters/damage_manager_2.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void damage_manager_2::describe(TypeBuilder<damage_manager_2>&) {}

void damage_manager_2::Dead(int suffix) {
    // An invalid suffix leaves the character untouched.
    if (died_ || !valid_body(suffix)) return;
    died_ = true;
    if (SceneObject* body = spawn_body(suffix)) Runtime::destroy(body, 15);
    // Deactivation hides the character now; the object itself lasts one more second.
    Runtime::destroy(&object(), 1);
    object().set_active(false);
}

VELTRANE_REGISTER(damage_manager_2)

} // namespace veltrane
