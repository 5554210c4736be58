/*
 * Starts three characters talking and sends all three fleeing when an object tagged Bullet enters
 * the volume. Nothing records the first hit, so a later bullet gives the flee orders again.
 */
#include "game/levels/bullet_trigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void bullet_trigger::describe(TypeBuilder<bullet_trigger>& t) {
    t.field("anim1", &bullet_trigger::anim1)
        .field("anim2", &bullet_trigger::anim2)
        .field("anim3", &bullet_trigger::anim3);
}

void bullet_trigger::start() {
    for (const Ref<Animator>* a : {&anim1, &anim2, &anim3})
        staging::set_bool(*a, "talk", true);
}

void bullet_trigger::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet") return;
    // The fields hold animators while fleeing acts on scene objects, so each one goes through
    // staging::owner first.
    for (const Ref<Animator>* a : {&anim1, &anim2, &anim3})
        staging::flee(staging::owner(*a));
}

VELTRANE_REGISTER(bullet_trigger)

} // namespace veltrane
