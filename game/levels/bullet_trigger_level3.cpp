/*
 * Runs a timed opening for two characters, which a bullet can set off at any time. The start hides
 * the player, switches both agents off and launches the opening routine. The trigger handler does
 * not stop that routine, so its later steps still run after a bullet.
 */
#include "game/levels/bullet_trigger_level3.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void bullet_trigger_level3::describe(TypeBuilder<bullet_trigger_level3>& t) {
    using B = bullet_trigger_level3;
    t.field("anim1", &B::anim1)
        .field("anim2", &B::anim2)
        .field("canvas_1", &B::canvas_1)
        .field("player", &B::player)
        .field("cam", &B::cam);
}

void bullet_trigger_level3::start() {
    mission::show(player, false);
    staging::enable_agent(anim2.get(), false);
    staging::enable_agent(anim1.get(), false);
    start_routine("opening", opening());
}

Routine bullet_trigger_level3::opening() {
    co_await wait_seconds(first_runner_time);
    staging::enable_agent(anim2.get(), true);
    staging::flee(anim2.get());
    // Only the speed of anim1 is set here. Its agent stays off through the opening and is switched
    // on by a bullet.
    staging::set_agent_speed(anim1.get(), readied_speed);
    co_await wait_seconds(opening_end_time);
    mission::show(player, true);
    mission::show(cam, false);
}

void bullet_trigger_level3::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet") return;
    for (const Ref<SceneObject>* c : {&anim1, &anim2}) {
        // A bullet may come before the opening has enabled anything, so the agent is switched on
        // before the flee order.
        staging::enable_agent(c->get(), true);
        staging::flee(c->get(), bullet_speed);
    }
}

VELTRANE_REGISTER(bullet_trigger_level3)

} // namespace veltrane
