/*
 * Eases the object's own rectangle toward a target rectangle, one smoothing step per update.
 * Enabling looks the rectangle up again and turns the movement on.
 */
#include "game/ui/move_image_code.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectLayout.h"

namespace veltrane {

void move_image_code::describe(TypeBuilder<move_image_code>& t) {
    t.field("faceButton", &move_image_code::faceButton)
        .field("toward_point", &move_image_code::toward_point)
        .field("buttonVelocity", &move_image_code::buttonVelocity)
        .field("smoothTime", &move_image_code::smoothTime)
        .field("move_bool", &move_image_code::move_bool);
}

void move_image_code::on_enable() {
    faceButton = ref(get_component<RectLayout>());
    move_bool = true;
}

void move_image_code::update() {
    // Nothing moves while the flag is off or either rectangle is missing.
    if (!move_bool || !faceButton || !toward_point) return;
    const Vec2 at = faceButton->anchored_position;
    // The target is read afresh each time, while buttonVelocity carries the speed from one step to
    // the next and keeps the motion continuous.
    const Vec3 eased = smooth_damp(Vec3(at, 0), Vec3(toward_point->anchored_position, 0),
                                   buttonVelocity, smoothTime, Time::delta_time);
    faceButton->anchored_position = Vec2(eased);
}

VELTRANE_REGISTER(move_image_code)

} // namespace veltrane
