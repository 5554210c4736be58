/*
 * Settles the object on its first collision: physics forces stop moving the body, and the rotors
 * slow down.
 */
#include "game/characters/HelicopterStopRotataion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RotateTyre.h"

namespace veltrane {

void HelicopterStopRotataion::describe(TypeBuilder<HelicopterStopRotataion>&) {}

void HelicopterStopRotataion::on_collision_enter(const Collision&) {
    if (landed_) return;
    landed_ = true;
    if (auto* body = get_component<Rigidbody>()) {
        body->freeze_rotation = true;
        body->make_kinematic();
    }
    // A rotor may sit on the object, on its first child or on both; other children are not
    // searched.
    if (auto* rotor = get_component<RotateTyre>()) rotor->speed = 0.5f;
    if (SceneObject* first = object().child(0))
        if (auto* rotor = first->get_component<RotateTyre>()) rotor->speed = 0.5f;
}

VELTRANE_REGISTER(HelicopterStopRotataion)

} // namespace veltrane
