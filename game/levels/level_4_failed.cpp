/*
 * Stages a conversation that turns into a flight, and judges the kills meanwhile. The armed man's
 * contact starts a chain of delayed steps, each scheduling the next by its registered name, while
 * watch looks for missing people independently of how far the chain has got.
 */
#include "game/levels/level_4_failed.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void level_4_failed::describe(TypeBuilder<level_4_failed>& t) {
    t.field("civil", &level_4_failed::civil)
        .field("civil_enemy", &level_4_failed::civil_enemy)
        .field("goal_1", &level_4_failed::goal_1)
        .field("gun", &level_4_failed::gun)
        .op("group_runs", &level_4_failed::group_runs)
        .op("enemy_runs", &level_4_failed::enemy_runs);
}

void level_4_failed::start() {
    staging::group_talks(civil, gun);
}

// The armed man is tested first, so losing him and a group member in the same check is a win.
void level_4_failed::watch() {
    if (gone(civil_enemy)) {
        report(complete);
        return;
    }
    // The first of the group never fails the mission.
    for (size_t i = 1; i < civil.size(); ++i) {
        if (gone(civil[i])) {
            report(failed);
            return;
        }
    }
}

void level_4_failed::on_volume(Collider& other) {
    if (drawn_ || other.object().tag != "civil_enemy") return;
    drawn_ = true;
    staging::draw_gun(civil_enemy, gun);
    invoke("group_runs", 3);
}

void level_4_failed::group_runs() {
    for (const Ref<SceneObject>& one : civil)
        staging::break_into_run(one);
    // Counted from the group's run, so he starts 3 + 5 = 8 seconds after his contact.
    invoke("enemy_runs", 5);
}

void level_4_failed::enemy_runs() {
    staging::break_into_run(civil_enemy);
}

VELTRANE_REGISTER(level_4_failed)

} // namespace veltrane
