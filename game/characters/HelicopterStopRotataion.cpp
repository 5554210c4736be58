#include "game/characters/HelicopterStopRotataion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/RotateTyre.h"

namespace veltrane {

void HelicopterStopRotataion::describe(TypeBuilder<HelicopterStopRotataion>&) {}

void HelicopterStopRotataion::on_collision_enter(const Collision&) {
    if (landed_) return;
    landed_ = true;
    // Freezing the body joins here with rigid bodies.
    if (auto* rotor = get_component<RotateTyre>()) rotor->speed = 0.5f;
    if (SceneObject* first = object().child(0))
        if (auto* rotor = first->get_component<RotateTyre>()) rotor->speed = 0.5f;
}

VELTRANE_REGISTER(HelicopterStopRotataion)

} // namespace veltrane
