/*
 * Turns the marker a little on each update.
 */
#include "game/characters/checkpoint_rotation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void checkpoint_rotation::describe(TypeBuilder<checkpoint_rotation>&) {}

void checkpoint_rotation::update() {
    // Scaling by frame time keeps a full turn at 18 s whatever the frame rate.
    transform().rotate(vec3_forward, degrees_per_second * Time::delta_time, Space::Self);
}

VELTRANE_REGISTER(checkpoint_rotation)

} // namespace veltrane
