/*
 * Stages a crowd that is blown up when an object tagged civil_enemy enters the volume, and writes
 * failed after the blast or as soon as a civilian other than the first is lost. The start hides
 * the props and poses the crowd, update() watches the list, and the trigger launches the routine
 * that swaps characters for ragdolls. The check and temp flags serve update() alone; the routine
 * writes its result without touching them.
 */
#include "game/levels/level_12.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

namespace {
// The dead body takes the character's place; the character is hidden, not removed.
void replace_with(const Ref<SceneObject>& character, const Ref<SceneObject>& ragdoll) {
    // Without a character there is no place to put a body, so no ragdoll is made.
    if (!character) return;
    if (ragdoll) {
        const Transform& at = character->transform();
        SceneObject* copy = Runtime::instantiate(*ragdoll, at.position(), at.rotation());
        // Switched on explicitly so that the body shows even if its template is kept inactive.
        if (copy) copy->set_active(true);
    }
    character->set_active(false);
}
} // namespace

void level_12::describe(TypeBuilder<level_12>& t) {
    using L = level_12;
    t.field("civil", &L::civil)
        .field("civil_ragdols", &L::civil_ragdols)
        .field("civil_enemy", &L::civil_enemy)
        .field("civil_enemy_ragdoll", &L::civil_enemy_ragdoll)
        .field("goal_1", &L::goal_1)
        .field("gun", &L::gun)
        .field("Explosion", &L::Explosion)
        .field("Explosion_2", &L::Explosion_2)
        .field("check", &L::check)
        .field("temp", &L::temp);
}

void level_12::start() {
    mission::show(Explosion, false);
    mission::show(Explosion_2, false);
    mission::show(gun, false);
    for (const Ref<SceneObject>& c : civil)
        staging::enable_agent(c.get(), false);
    // The indices split the crowd between two poses, and an entry that mission::at does not return
    // is skipped.
    for (int i : {0, 2, 3})
        if (const Ref<SceneObject>* c = mission::at(civil, i))
            staging::set_bool(c->get(), "talk", true);
    for (int i : {1, 4})
        if (const Ref<SceneObject>* c = mission::at(civil, i))
            staging::set_bool(c->get(), "cell_talk", true);
}

void level_12::update() {
    if (!check) return;
    // Counting from 1 leaves out civil[0]. An entry is lost when its Ref is empty; the blast only
    // deactivates the characters and does not clear their entries.
    for (size_t i = 1; i < civil.size(); ++i) {
        if (civil[i] || temp) continue;
        check = false;
        temp = true;
        staging::write_result("failed");
        return;
    }
}

void level_12::on_trigger_enter(Collider& other) {
    if (other.object().tag != "civil_enemy") return;
    mission::show(gun, true);
    staging::set_bool(civil_enemy.get(), "boom", true);
    // With the agent off, navigation does not carry him onward during the fuse.
    staging::enable_agent(civil_enemy.get(), false);
    start_routine("blast", blast());
}

Routine level_12::blast() {
    co_await wait_seconds(fuse_time);
    for (size_t i = 0; i < civil.size(); ++i) {
        // Ragdolls are matched to civilians by index. Where there is none, an empty Ref is passed
        // and that civilian is hidden with no body in his place.
        const Ref<SceneObject>* ragdoll = mission::at(civil_ragdols, static_cast<int>(i));
        replace_with(civil[i], ragdoll ? *ragdoll : Ref<SceneObject>{});
    }
    replace_with(civil_enemy, civil_enemy_ragdoll);
    mission::show(Explosion, true);
    mission::show(Explosion_2, true);
    co_await wait_seconds(report_time);
    // Written 3 + 3 = 6 seconds after the contact.
    staging::write_result("failed");
}

VELTRANE_REGISTER(level_12)

} // namespace veltrane
