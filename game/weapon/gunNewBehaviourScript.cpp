/*
 * Runs a repeating shot cycle guarded by one flag: update clears `fire` and starts fire_once,
 * which sets it again at its end, so cycles do not overlap.
 */
#include "game/weapon/gunNewBehaviourScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace veltrane {

void gunNewBehaviourScript::describe(TypeBuilder<gunNewBehaviourScript>& t) {
    t.field("bullet", &gunNewBehaviourScript::bullet)
        .field("start_point", &gunNewBehaviourScript::start_point)
        .field("anim", &gunNewBehaviourScript::anim)
        .field("bullet_force", &gunNewBehaviourScript::bullet_force);
}

void gunNewBehaviourScript::update() {
    if (!fire) return;
    fire = false;
    start_routine("fire_once", fire_once());
}

Routine gunNewBehaviourScript::fire_once() {
    if (anim) anim->set_bool("Fire", true);
    // The shot leaves one second after `Fire` goes true; the parameter drops right after the
    // spawn.
    co_await wait_seconds(1);
    if (bullet && start_point) {
        SceneObject* shot =
            Runtime::instantiate(*bullet.object, start_point->transform().position(),
                                 start_point->transform().rotation());
        // The push follows this object's forward axis, while the spawn pose comes from
        // start_point. A template without a Rigidbody gets no push.
        if (auto* body = shot->get_component<Rigidbody>())
            body->add_force(bullet_force * transform().forward());
    }
    if (anim) anim->set_bool("Fire", false);
    fire = true;
}

VELTRANE_REGISTER(gunNewBehaviourScript)

} // namespace veltrane
