/*
 * Decides when a mission is over and whether it was won. The count starts from the mission table
 * or the scene, DecreaseCounter lowers it, and update watches it each frame. At zero the mission's
 * rule is judged once and the result goes to GameStat; a score mission can also end earlier, while
 * targets remain.
 */
#include "game/missions/EnemyCounter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/levels/Level53Work.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/MissionTable.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"
#include "game/weapon/Gun.h"

#include <string>

namespace veltrane {

void EnemyCounter::describe(TypeBuilder<EnemyCounter>& t) {
    t.field("TotalEnemies", &EnemyCounter::TotalEnemies)
        .field("flag", &EnemyCounter::flag)
        .field("a", &EnemyCounter::a)
        .op("endinglvl4braveheart", &EnemyCounter::endinglvl4braveheart)
        // Counts fall in the target records' frame, before the check reads them.
        .execution_order(-5);
}

int EnemyCounter::target_count(int mode, int level) {
    // -1: the editor value.
    const MissionEntry* mission = find_mission(mode, level);
    return mission ? mission->targets : -1;
}

void EnemyCounter::awake() {
    instance = ref(this);
    const int count = target_count(mission::game_mode(), mission::level_index());
    // Only a negative count keeps the scene's number; a table entry of 0 is accepted and overrides
    // it.
    if (count >= 0) TotalEnemies = count;
    a = TotalEnemies;
}

void EnemyCounter::update() {
    const mission_initial_work* rules = mission_initial_work::instance.get();
    // Applies only while a target is left. Once the last one falls, evaluate_rules compares the
    // score itself, so a final kill that reaches the required score still wins.
    if (rules && rules->score_based_level_check && TotalEnemies >= 1) {
        if (flag && DecreaseCounter::score_complete_check) {
            if (auto* level = mission_initial_work::instance.get()) level->halt_everyone();
            // Cleared before reporting, so later frames cannot report the same win again.
            flag = false;
            if (GameStat* stat = mission::game_stat()) stat->CompleteFun();
        }
        return;
    }
    if (TotalEnemies > 0 || !flag) return;
    flag = false; // everything below runs once per mission
    progress::advance_tutorial();
    evaluate_rules();
}

void EnemyCounter::evaluate_rules() {
    GameStat* stat = mission::game_stat();
    auto report = [stat](bool won) {
        if (!stat) return;
        if (won)
            stat->CompleteFun();
        else
            stat->FailFun(); // a set rule that is unmet must not leave the mission hanging
    };
    const mission_initial_work* r = mission_initial_work::instance.get();
    // Without rules, or with none that sets a completion condition, clearing the targets is enough
    // to win.
    if (!r || !r->has_completion_rule()) {
        report(true);
        return;
    }
    if (r->score_based_level_check) {
        // The first matching branch decides, so the pairs with `headshot` must stay above the
        // plain headshot test, which would otherwise catch them and ignore their second condition.
        report(Prefs::get_int(keys::total_score) >= r->score_required_val);
    } else if (r->headshot && r->running_killing) {
        report(Gun::HeadshotCounter == r->head_shot_range && !Gun::Active &&
               Gun::running_killing_counter == r->running_killing_number);
    } else if (r->headshot && r->head_shot_char_specfic) {
        report(Prefs::get_string(keys::person) == r->head_shot_char_name);
    } else if (r->headshot) {
        report(Gun::HeadshotCounter >= r->head_shot_range);
    } else if (r->running_killing) {
        // Needs both enough running kills and an inactive gun: with a required number of 2, a
        // count of 3 fails while Gun::Active is still true.
        const bool met = !Gun::Active && Gun::running_killing_counter >= r->running_killing_number;
        if (met)
            Log::line("run_count" + std::to_string(Gun::running_killing_counter) +
                      "killing_number" + std::to_string(r->running_killing_number));
        report(met);
        if (met) Log::line("comp running");
    } else if (r->special_ending_bool) {
        // The ending reports the win itself; other levels with this flag report nothing.
        if (Prefs::get_int(keys::level_num_brave) == 3) invoke("endinglvl4braveheart", 2);
    }
}

void EnemyCounter::endinglvl4braveheart() {
    // Does nothing when the level's own object is gone by the time the two-second delay ends.
    if (Level53Work* work = Level53Work::instance.get()) work->white_screen_work_on();
}

VELTRANE_REGISTER(EnemyCounter)

} // namespace veltrane
