/*
 * Swaps two goal objects and sends three characters fleeing when a bullet enters the volume. The
 * start shows goal_1_2 and hides goal_1_1, and the bullet reverses the pair. No state is kept, so
 * another bullet sets the same visibility and repeats the flee calls.
 */
#include "game/levels/bullet_trigger_level2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void bullet_trigger_level2::describe(TypeBuilder<bullet_trigger_level2>& t) {
    using B = bullet_trigger_level2;
    t.field("anim1", &B::anim1)
        .field("anim2", &B::anim2)
        .field("anim3", &B::anim3)
        .field("goal_1_1", &B::goal_1_1)
        .field("goal_1_2", &B::goal_1_2);
}

void bullet_trigger_level2::start() {
    mission::show(goal_1_1, false);
    mission::show(goal_1_2, true);
}

void bullet_trigger_level2::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet") return;
    mission::show(goal_1_1, true);
    mission::show(goal_1_2, false);
    // These fields are scene objects rather than animators, so they go to flee as they are.
    for (const Ref<SceneObject>* c : {&anim1, &anim2, &anim3})
        staging::flee(c->get(), flee_speed);
}

VELTRANE_REGISTER(bullet_trigger_level2)

} // namespace veltrane
