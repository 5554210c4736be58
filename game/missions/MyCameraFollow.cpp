/*
 * Closes a fixed share of the gap to the target's position plus `offset`, then turns toward the
 * target itself.
 */
#include "game/missions/MyCameraFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void MyCameraFollow::describe(TypeBuilder<MyCameraFollow>& t) {
    t.field("target", &MyCameraFollow::target)
        .field("smoothSpeed", &MyCameraFollow::smoothSpeed)
        .field("offset", &MyCameraFollow::offset);
}

void MyCameraFollow::fixed_update() {
    if (!target) return;
    const Vec3 aim = target->transform().position();
    // At 0.125 an eighth of the remaining gap closes per step; the clamp stops larger factors from
    // overshooting.
    transform().set_position(glm::mix(transform().position(), aim + offset, clamp01(smoothSpeed)));
    transform().look_at(aim);
}

VELTRANE_REGISTER(MyCameraFollow)

} // namespace veltrane
