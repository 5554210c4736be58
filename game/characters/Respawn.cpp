/*
 * Moves any object whose collider enters the trigger to the respawn node.
 */
#include "game/characters/Respawn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace veltrane {

void Respawn::describe(TypeBuilder<Respawn>& t) {
    t.field("RespawnNode", &Respawn::RespawnNode);
}

void Respawn::on_trigger_enter(Collider& other) {
    // Only the position is set, so the arrival keeps its rotation; without a node it stays put.
    if (RespawnNode) other.object().transform().set_position(RespawnNode->transform().position());
}

VELTRANE_REGISTER(Respawn)

} // namespace veltrane
