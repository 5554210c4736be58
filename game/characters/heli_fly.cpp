/*
 * Picks a flight direction at start and moves along it until end clears fly_bool.
 */
#include "game/characters/heli_fly.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void heli_fly::describe(TypeBuilder<heli_fly>& t) {
    t.field("fly_bool", &heli_fly::fly_bool)
        .field("direction", &heli_fly::direction)
        .field("speed", &heli_fly::speed)
        .field("end_bool", &heli_fly::end_bool)
        .op("end", &heli_fly::end);
}

void heli_fly::start() {
    instance = ref(this);
    // Read once, so later changes to direction have no effect; values other than 0 and 1 hover in
    // place.
    flight_ = direction == 0 ? vec3_up : direction == 1 ? vec3_forward : Vec3{0, 0, 0};
    fly_bool = true;
    // At speed 3 the flight covers about 24 units before this stops it.
    if (end_bool) invoke("end", 8);
}

void heli_fly::update() {
    if (fly_bool)
        transform().translate(flight_ * Time::delta_time * static_cast<float>(speed), Space::World);
}

VELTRANE_REGISTER(heli_fly)

} // namespace veltrane
