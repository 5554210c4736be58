#include "game/levels/level_4_failed.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"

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
    mission::show(gun, false);
    for (const Ref<SceneObject>& one : civil)
        staging::enable_agent(one, false);
    if (const auto* first = mission::at(civil, 0)) staging::set_bool(*first, "talk", true);
    if (const auto* second = mission::at(civil, 1)) staging::set_bool(*second, "cell_talk", true);
}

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
    mission::show(gun, true);
    staging::set_bool(civil_enemy, "draw_gun", true);
    staging::enable_agent(civil_enemy, false);
    invoke("group_runs", 3);
}

void level_4_failed::group_runs() {
    for (const Ref<SceneObject>& one : civil) {
        staging::enable_agent(one, true);
        staging::set_trigger(one, "turn_run_0");
    }
    invoke("enemy_runs", 5);
}

void level_4_failed::enemy_runs() {
    staging::set_trigger(civil_enemy, "turn_run_0");
    staging::enable_agent(civil_enemy, true);
}

VELTRANE_REGISTER(level_4_failed)

} // namespace veltrane
