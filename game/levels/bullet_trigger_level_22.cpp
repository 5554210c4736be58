/*
 * Has one of three characters talking from the start and sends all three fleeing when a bullet
 * enters the volume.
 */
#include "game/levels/bullet_trigger_level_22.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void bullet_trigger_level_22::describe(TypeBuilder<bullet_trigger_level_22>& t) {
    t.field("anim1", &bullet_trigger_level_22::anim1)
        .field("anim2", &bullet_trigger_level_22::anim2)
        .field("anim3", &bullet_trigger_level_22::anim3);
}

void bullet_trigger_level_22::start() {
    // Only anim2 gets the flag; this code leaves the animators of anim1 and anim3 alone until a
    // bullet comes.
    staging::set_bool(anim2, "talk", true);
}

void bullet_trigger_level_22::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet") return;
    for (const Ref<Animator>* a : {&anim1, &anim2, &anim3})
        staging::flee(staging::owner(*a));
}

VELTRANE_REGISTER(bullet_trigger_level_22)

} // namespace veltrane
