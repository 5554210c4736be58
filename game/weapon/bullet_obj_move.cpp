/*
 * Moves the object along its own forward axis, scaled by the frame time so that the frame rate
 * does not change its pace.
 */
#include "game/weapon/bullet_obj_move.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void bullet_obj_move::describe(TypeBuilder<bullet_obj_move>&) {}

void bullet_obj_move::update() {
    transform().translate(transform().forward() * Time::delta_time * speed, Space::World);
}

VELTRANE_REGISTER(bullet_obj_move)

} // namespace veltrane
