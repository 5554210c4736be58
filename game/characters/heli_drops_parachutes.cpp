/*
 * Lowers the parachutist along the world's vertical while jump is set.
 */
#include "game/characters/heli_drops_parachutes.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void heli_drops_parachutes::describe(TypeBuilder<heli_drops_parachutes>& t) {
    t.field("jump", &heli_drops_parachutes::jump).field("speed", &heli_drops_parachutes::speed);
}

void heli_drops_parachutes::update() {
    // Speed is in units per second, and start resets it to 1, replacing any value configured
    // earlier.
    if (jump) transform().translate(-vec3_up * Time::delta_time * speed, Space::World);
}

VELTRANE_REGISTER(heli_drops_parachutes)

} // namespace veltrane
