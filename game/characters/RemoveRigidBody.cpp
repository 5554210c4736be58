/*
 * Freezes a falling part on its first collision, whatever it touches.
 */
#include "game/characters/RemoveRigidBody.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace veltrane {

void RemoveRigidBody::describe(TypeBuilder<RemoveRigidBody>&) {}

void RemoveRigidBody::on_collision_enter(const Collision&) {
    // Later contacts return here, so a body made dynamic again afterwards is not frozen a second
    // time.
    if (landed_) return;
    landed_ = true;
    if (auto* body = get_component<Rigidbody>()) body->make_kinematic();
    if (auto* capsule = get_component<CapsuleCollider>()) capsule->set_enabled(false);
}

VELTRANE_REGISTER(RemoveRigidBody)

} // namespace veltrane
