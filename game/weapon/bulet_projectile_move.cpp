/*
 * Flies straight along its forward axis and removes itself on a timer set in start. At normal time
 * scale it travels about 90 * 0.5 = 45 units, with no collision handling of its own.
 */
#include "game/weapon/bulet_projectile_move.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void bulet_projectile_move::describe(TypeBuilder<bulet_projectile_move>&) {}

void bulet_projectile_move::start() {
    Runtime::destroy(&object(), 0.5f);
}

void bulet_projectile_move::update() {
    transform().translate(transform().forward() * Time::delta_time * speed, Space::World);
}

VELTRANE_REGISTER(bulet_projectile_move)

} // namespace veltrane
