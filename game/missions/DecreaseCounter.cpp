/*
 * Turns one character's death into a single decrement of the mission's target count. Update,
 * disabling and destruction all run the same test, and `flag` lets only the first that finds the
 * character dead take effect.
 */
#include "game/missions/DecreaseCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/state/Keys.h"

namespace veltrane {

void DecreaseCounter::describe(TypeBuilder<DecreaseCounter>& t) {
    t.field("flag", &DecreaseCounter::flag)
        .static_field("score_complete_check", &DecreaseCounter::score_complete_check)
        // Before the damage records, whose death handling may remove the character.
        .execution_order(-10);
}

void DecreaseCounter::awake() {
    instance = ref(this);
}

void DecreaseCounter::start() {
    instance = ref(this);
    flag = true;
    // Static, so a score reached in the previous mission would otherwise carry over.
    score_complete_check = false;
}

void DecreaseCounter::count_death() {
    if (!flag) return;
    const auto* record = object().get_component_in_parent<DamageRecord>();
    // Returning with `flag` still set means that hiding a living character costs nothing and its
    // later death still counts.
    if (!record || record->hp > 0) return;
    if (const auto* rules = mission_initial_work::instance.get())
        if (Prefs::get_int(keys::total_score) >= rules->score_required_val)
            score_complete_check = true;
    if (EnemyCounter* counter = mission::enemy_counter()) --counter->TotalEnemies;
    flag = false;
}

VELTRANE_REGISTER(DecreaseCounter)

} // namespace veltrane
