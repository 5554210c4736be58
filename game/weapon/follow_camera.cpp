/*
 * Eases the camera toward a tagged rifle part and puts it back at its starting pose on request.
 * start saves the camera's pose and schedules wait, which saves the rifle's. follow picks the
 * target and sets the shared flags, and fixed_update then moves the camera until Back stops it.
 */
#include "game/weapon/follow_camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "game/shop/gun_upgrade.h"

namespace veltrane {

void follow_camera::describe(TypeBuilder<follow_camera>& t) {
    t.field("smoothSpeed", &follow_camera::smoothSpeed)
        .field("offset", &follow_camera::offset)
        .static_field("stop_cam", &follow_camera::stop_cam)
        .static_field("temp", &follow_camera::temp)
        .static_field("scope_bool", &follow_camera::scope_bool)
        .static_field("muzzle_bool", &follow_camera::muzzle_bool)
        .static_field("magazine_bool", &follow_camera::magazine_bool)
        .static_field("ammo_bool", &follow_camera::ammo_bool)
        .static_field("rot_gun", &follow_camera::rot_gun)
        .op("wait", &follow_camera::wait)
        .op("scope_follow", &follow_camera::scope_follow)
        .op("muzzle_follow", &follow_camera::muzzle_follow)
        .op("magazine_follow", &follow_camera::magazine_follow)
        .op("bullet_follow", &follow_camera::bullet_follow)
        .op("Back", &follow_camera::Back)
        .op("Start_gun_Rotation", &follow_camera::Start_gun_Rotation);
}

void follow_camera::awake() {
    instance = ref(this);
}

void follow_camera::start() {
    invoke("wait", 1);
    cam_pos1 = transform().local_position();
    cam_pos2 = transform().local_rotation();
    // These statics outlive the scene, so a part chosen on an earlier visit has to be cleared
    // here.
    scope_bool = muzzle_bool = magazine_bool = ammo_bool = temp = false;
    rot_gun = true;
    stop_cam = false;
}

void follow_camera::wait() {
    if (SceneObject* gun = Runtime::find_with_tag("GUN")) {
        gun_pos = gun->transform().local_position();
        gun_rot = gun->transform().local_euler_angles();
    }
}

// Puts the rifle back in the pose saved by wait before the close-up, so that an earlier turn of
// the rifle does not carry over.
void follow_camera::follow(std::string_view part_tag, bool& part_flag) {
    target = ref(Runtime::find_with_tag(part_tag));
    if (SceneObject* gun = Runtime::find_with_tag("GUN")) {
        gun->transform().set_local_position(gun_pos);
        gun->transform().set_local_euler_angles(gun_rot);
    }
    stop_cam = false;
    // part_flag refers to one of these four, so they must be cleared before it is set; the other
    // way round, no part would be shown.
    scope_bool = muzzle_bool = magazine_bool = ammo_bool = false;
    part_flag = true;
    temp = true;
    gun_upgrade::temp = false;
}

void follow_camera::Back() {
    transform().set_local_position(cam_pos1);
    transform().set_local_rotation(cam_pos2);
    stop_cam = true;
    temp = false;
}

void follow_camera::fixed_update() {
    if (stop_cam || !temp || !target) return;
    const Vec3 aim = target->transform().position();
    // Each step covers a fixed share of the remaining way: at 0.125, a camera 8 units off moves 1
    // unit, then 0.875. The clamp keeps a larger smoothSpeed from overshooting.
    transform().set_position(glm::mix(transform().position(), aim + offset, clamp01(smoothSpeed)));
    transform().look_at(aim);
}

VELTRANE_REGISTER(follow_camera)

} // namespace veltrane
