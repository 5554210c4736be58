#include "game/weapon/follow_camera.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void follow_camera::describe(TypeBuilder<follow_camera>& t) {
    t.static_field("scope_bool", &follow_camera::scope_bool)
        .static_field("muzzle_bool", &follow_camera::muzzle_bool)
        .static_field("magazine_bool", &follow_camera::magazine_bool)
        .static_field("ammo_bool", &follow_camera::ammo_bool);
}

void follow_camera::awake() { instance = this; }

VELTRANE_REGISTER(follow_camera)

} // namespace veltrane
