/*
 * Publishes one field and registers the level; `AgentAtGunpoint` runs the scene, tuned by three
 * overrides.
 */
#include "game/levels/Level55Work.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Level55Work::describe(TypeBuilder<Level55Work>& t) {
    t.field("head_protect_tag", &Level55Work::head_protect_tag);
}

VELTRANE_REGISTER(Level55Work)

} // namespace veltrane
