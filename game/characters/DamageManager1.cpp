/*
 * Handles death by setting one animation parameter; no body is spawned.
 */
#include "game/characters/DamageManager1.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void DamageManager1::describe(TypeBuilder<DamageManager1>&) {}

void DamageManager1::Dead(int suffix) {
    // An index is still required: with an empty `deadbody`, update() goes to fall() instead.
    if (!valid_body(suffix)) return;
    if (auto* anim = get_component<Animator>()) anim->set_bool("Death", true);
}

VELTRANE_REGISTER(DamageManager1)

} // namespace veltrane
