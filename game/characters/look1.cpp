/*
 * Re-aims at the player on each update.
 */
#include "game/characters/look1.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void look1::describe(TypeBuilder<look1>& t) {
    t.field("target", &look1::target);
}

void look1::start() {
    // Looked up once, replacing any configured target; a player created later is not picked up.
    target = ref(Runtime::find("player"));
}

void look1::update() {
    if (target) transform().look_at(target->transform().position());
}

VELTRANE_REGISTER(look1)

} // namespace veltrane
