/*
 * Publishes no fields; `AgentAtGunpoint` runs the scene, stepping every half second.
 */
#include "game/levels/Level56Work.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Level56Work::describe(TypeBuilder<Level56Work>& t) {
    (void)t;
}

VELTRANE_REGISTER(Level56Work)

} // namespace veltrane
