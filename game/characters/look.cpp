/*
 * Re-aims at the target's current position on each update; without a target the rotation is left
 * alone.
 */
#include "game/characters/look.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void look::describe(TypeBuilder<look>& t) {
    t.field("target", &look::target);
}

void look::update() {
    if (target) transform().look_at(target->transform().position());
}

VELTRANE_REGISTER(look)

} // namespace veltrane
