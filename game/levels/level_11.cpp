/*
 * Handles two tags in one volume: Rope swaps the rope objects and sets the climb animation, while
 * Civilian starts a timed escape that ends in a failed result. The two are independent, so the
 * escape does not wait for the rope.
 */
#include "game/levels/level_11.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void level_11::describe(TypeBuilder<level_11>& t) {
    using L = level_11;
    t.field("anim", &L::anim)
        .field("ch1", &L::ch1)
        .field("ch2", &L::ch2)
        .field("rp1", &L::rp1)
        .field("rp2", &L::rp2)
        .field("cabin", &L::cabin);
}

void level_11::start() {
    mission::show(rp1, true);
    mission::show(rp2, false);
}

void level_11::on_trigger_enter(Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag == "Rope") {
        mission::show(rp2, true);
        mission::show(rp1, false);
        staging::set_bool(anim, "rope_climb", true);
    }
    if (tag == "Civilian") start_routine("escape", escape());
}

Routine level_11::escape() {
    // Only the box collider goes off and the cabin stays shown. It happens before the wait, so the
    // way is open for the whole climb.
    if (cabin)
        if (auto* box = cabin->get_component<BoxCollider>()) box->set_enabled(false);
    co_await wait_seconds(climb_time);
    mission::show(ch1, false);
    mission::show(rp2, false);
    mission::show(ch2, true);
    co_await wait_seconds(away_time);
    // Reached 17 + 12 = 29 seconds after the civilian's contact.
    staging::write_result("failed");
}

VELTRANE_REGISTER(level_11)

} // namespace veltrane
