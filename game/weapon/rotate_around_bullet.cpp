/*
 * Turns both the offset from the target and the object's own rotation by the same step, so the
 * distance and the side facing the target stay the same.
 */
#include "game/weapon/rotate_around_bullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void rotate_around_bullet::describe(TypeBuilder<rotate_around_bullet>& t) {
    t.field("target", &rotate_around_bullet::target).field("speed", &rotate_around_bullet::speed);
}

void rotate_around_bullet::update() {
    if (!target) return;
    // At 90 degrees per second, a frame of 0.1 s turns it by 9 degrees.
    const Quat turn = quat_angle_axis(speed * Time::delta_time, vec3_forward);
    const Vec3 centre = target->transform().position();
    transform().set_position_and_rotation(centre + turn * (transform().position() - centre),
                                          turn * transform().rotation());
}

VELTRANE_REGISTER(rotate_around_bullet)

} // namespace veltrane
