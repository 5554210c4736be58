/*
 * Fails the mission once the innocent character it sits on is dead: update, on_disable and
 * on_destroy share report_death, and the flag that start arms lets a single report through.
 */
#include "game/missions/FailDueToInnocentKill.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/GameStat.h"
#include "game/state/Keys.h"

namespace veltrane {

void FailDueToInnocentKill::describe(TypeBuilder<FailDueToInnocentKill>& t) {
    t.field("flag", &FailDueToInnocentKill::flag).execution_order(-10);
}

void FailDueToInnocentKill::report_death() {
    if (!flag) return;
    // The record may sit on a parent object; while it is missing or its hp is above zero, the flag
    // stays armed for a later call.
    const auto* record = object().get_component_in_parent<DamageRecord>();
    if (!record || record->hp > 0) return;
    // Cleared ahead of the report, so the disable or destroy that follows the same death stays
    // silent.
    flag = false;
    if (SceneObject* panels = Runtime::find("Canvas Of Panels"))
        if (SceneObject* second = panels->child(1)) second->set_active(false);
    const bool first_tutorial = Prefs::get_int(keys::level_num) == 0 &&
                                Prefs::get_int(keys::user) == 0 &&
                                Prefs::get_int(keys::Tutorial_lvl1) == 0;
    if (first_tutorial && mission_briefing_script::instance)
        mission::show(mission_briefing_script::instance->tutorial_object, false);
    if (GameStat* stat = mission::game_stat()) stat->FailFun();
}

VELTRANE_REGISTER(FailDueToInnocentKill)

} // namespace veltrane
