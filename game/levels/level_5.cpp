/*
 * Plays the briefcase deal in three stages: both men walk from the start, a "Civilian" contact
 * turns them and begins the handshake, and a timed routine then ends it and swaps the case and the
 * marker. The parallel lists are read by index, with 0 for the seller and 1 for the buyer.
 */
#include "game/levels/level_5.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/levels/level_5_failed.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

namespace {
// A missing index gives an empty reference instead of reading past the end of a list that was
// filled too short in the scene.
template <class T> Ref<T> entry(const std::vector<Ref<T>>& list, int i) {
    const Ref<T>* r = mission::at(list, i);
    return r ? *r : Ref<T>{};
}
} // namespace

void level_5::describe(TypeBuilder<level_5>& t) {
    t.field("animate", &level_5::animate)
        .field("civilians", &level_5::civilians)
        .field("goal", &level_5::goal)
        .field("brief_case", &level_5::brief_case);
}

void level_5::awake() {
    // A replay starts with the deal window closed (the watcher's shared flags survive loads).
    level_5_failed::check = false;
    // Rearms the test for kills before the window; the watcher clears this flag when it writes a
    // word or opens the window.
    level_5_failed::check1 = true;
}

void level_5::start() {
    for (int i = 0; i < 2; ++i)
        staging::set_bool(entry(animate, i), "walk", true);
}

void level_5::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Civilian") return;
    // Yaws of 90 and -90 lie half a turn apart, so the two face opposite ways.
    if (SceneObject* c = entry(civilians, 0).get()) c->transform().set_euler_angles({0, 90, 0});
    if (SceneObject* c = entry(civilians, 1).get()) c->transform().set_euler_angles({0, -90, 0});
    for (int i = 0; i < 2; ++i) {
        staging::set_bool(entry(animate, i), "waitshift", true);
        staging::set_bool(entry(animate, i), "hand_shake", true);
    }
    start_routine("handshake", handshake());
}

Routine level_5::handshake() {
    co_await wait_seconds(handshake_time);
    const Ref<Animator> seller = entry(animate, 0), buyer = entry(animate, 1);
    staging::set_bool(seller, "waitshift", false);
    staging::set_bool(seller, "hand_shake", false);
    staging::set_bool(seller, "shaking_hands_done", true);
    staging::set_bool(buyer, "hand_shake", false);
    mission::show(entry(brief_case, 0), false);
    mission::show(entry(brief_case, 1), true);
    mission::show(entry(goal, 1), true);
    mission::show(entry(goal, 0), false);
}

VELTRANE_REGISTER(level_5)

} // namespace veltrane
