/*
 * Turns the object about the chosen local axis on every update.
 */
#include "game/characters/RotateTyre.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void RotateTyre::describe(TypeBuilder<RotateTyre>& t) {
    t.field("axis", &RotateTyre::axis).field("speed", &RotateTyre::speed);
}

void RotateTyre::update() {
    // The angle is not scaled by frame time: speed 6 makes a full turn in 60 frames, however long
    // those take.
    if (axis == "x")
        transform().rotate(vec3_right, speed, Space::Self);
    else if (axis == "y")
        transform().rotate(vec3_up, speed, Space::Self);
    else if (axis == "z")
        transform().rotate(vec3_forward, speed, Space::Self);
}

VELTRANE_REGISTER(RotateTyre)

} // namespace veltrane
