#include "game/characters/RemoveRigidBody.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void RemoveRigidBody::describe(TypeBuilder<RemoveRigidBody>&) {}

VELTRANE_REGISTER(RemoveRigidBody)

} // namespace veltrane
