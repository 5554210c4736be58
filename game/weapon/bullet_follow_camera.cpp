/*
 * Holds the camera at a world-space offset from the bullet and turns it to face the bullet. start
 * chooses the offset and copies it to the dummies; late_update finds the bullet by tag and then
 * follows it. Each MyFun1 call shifts the offset a little, which the next late_update shows.
 */
#include "game/weapon/bullet_follow_camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/bullet_follow_action.h"

namespace veltrane {

void bullet_follow_camera::describe(TypeBuilder<bullet_follow_camera>& t) {
    t.field("bullet", &bullet_follow_camera::bullet)
        .field("xVal", &bullet_follow_camera::xVal)
        .field("yVal", &bullet_follow_camera::yVal)
        .field("zVal", &bullet_follow_camera::zVal)
        .field("smoothSpeed", &bullet_follow_camera::smoothSpeed)
        .field("off", &bullet_follow_camera::off)
        .op("MyFun1", &bullet_follow_camera::MyFun1);
}

void bullet_follow_camera::start() {
    if (MyLevelSelection::game_mode_number == campaign_mode &&
        Prefs::get_int(keys::level_num) == 0) {
        xVal = -0.75f;
        yVal = 0.9f;
        zVal = 2.3f;
    }
    dummy1 = xVal;
    dummy2 = yVal;
    dummy3 = zVal;
}

void bullet_follow_camera::late_update() {
    // The frame that looks up the bullet ends here, so following begins on the next one; a failed
    // lookup is tried again.
    if (!bullet) {
        bullet = ref(Runtime::find_with_tag("Bullet"));
        return;
    }
    const Vec3 at = bullet->transform().position();
    transform().set_position(at + Vec3{xVal, yVal, zVal});
    transform().look_at(at);
}

void bullet_follow_camera::MyFun1() {
    const auto* flight = bullet ? bullet->get_component<bullet_follow_action>() : nullptr;
    if (!flight || !flight->flag) return;
    // From -0.75 the first call keeps -0.75, the second gives -0.76, and so on until xVal is below
    // -1.17. A start height of 0.9 is already above 0.89, so yVal then stays put.
    if (xVal >= -1.17f) {
        xVal = dummy1;
        dummy1 -= 0.01f;
    }
    if (yVal <= 0.89f) {
        yVal = dummy2;
        dummy2 += 0.00125f;
    }
}

VELTRANE_REGISTER(bullet_follow_camera)

} // namespace veltrane
