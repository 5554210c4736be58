/*
 * Contact with the object named "Run" sets the animation parameter of the same name, and then the
 * heading unless `rotate_object_bycursor` is set.
 */
#include "game/levels/PlayParkourAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void PlayParkourAnimation::describe(TypeBuilder<PlayParkourAnimation>& t) {
    t.field("rotate_object_bycursor", &PlayParkourAnimation::rotate_object_bycursor);
}

void PlayParkourAnimation::on_trigger_enter(Collider& other) {
    if (other.object().name != "Run") return;
    staging::set_bool(&object(), "Run", true);
    // Replaces the whole rotation, pitch and roll included, so a second contact gives the same
    // heading.
    if (!rotate_object_bycursor) transform().set_euler_angles({0, -90, 0});
}

VELTRANE_REGISTER(PlayParkourAnimation)

} // namespace veltrane
