/*
 * Follows its target by turning only, never moving; with no target set, the update does nothing.
 */
#include "game/characters/look2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void look2::describe(TypeBuilder<look2>& t) {
    t.field("target", &look2::target);
}

void look2::update() {
    if (target) transform().look_at(target->transform().position());
}

VELTRANE_REGISTER(look2)

} // namespace veltrane
