/*
 * Tells two stop points apart by object name and ends the walk through the shared step at either.
 * Disabling the point's collider afterwards is what keeps it from being used twice.
 */
#include "game/levels/StopBoss.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void StopBoss::on_trigger_enter(Collider& other) {
    const std::string& point = other.object().name;
    if (point == "Stop Boss Point") {
        // Without an animator on this same object the first point is ignored and stays enabled;
        // the second makes no such test.
        if (!get_component<Animator>()) return;
        staging::stop_walking(&object());
        other.set_enabled(false);
    } else if (point == "Stop Boss Point1") {
        object().tag = "Criminal";
        // A missing player skips the turn alone; he still stops and raises his hands.
        if (const SceneObject* player = Runtime::find_with_tag("PlayerCube")) {
            Vec3 at = player->transform().position();
            at.y = transform().position().y; // he turns, he does not lean
            transform().look_at(at);
        }
        staging::stop_walking(&object());
        staging::set_bool(&object(), "Hands Up", true);
        other.set_enabled(false);
    }
}

VELTRANE_REGISTER(StopBoss)

} // namespace veltrane
