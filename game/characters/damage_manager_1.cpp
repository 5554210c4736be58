/*
 * Leaves a single dead body at the character's place.
 */
#include "game/characters/damage_manager_1.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void damage_manager_1::describe(TypeBuilder<damage_manager_1>&) {}

void damage_manager_1::Dead(int) {
    // The template is checked before died_ is set, so a missing one does not use up the death.
    if (died_ || deadbody.empty() || !deadbody[0]) return;
    died_ = true;
    Runtime::instantiate(*deadbody[0].object, transform().position(), transform().rotation());
}

VELTRANE_REGISTER(damage_manager_1)

} // namespace veltrane
