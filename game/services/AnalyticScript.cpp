/*
 * Sends one start event when the component starts, built from the current mode and mission index,
 * and sends nothing while Tutorial_lvl1 is still 0.
 */
#include "game/services/AnalyticScript.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

#include <algorithm>

namespace veltrane {

void AnalyticScript::describe(TypeBuilder<AnalyticScript>&) {}

std::optional<std::string> AnalyticScript::start_event_name(int game_mode, int mission_number) {
    // Indexed by mode number, so this order and the range test below must change together.
    static constexpr const char* suffix[] = {"campaign", "arcade", "braveheart"};
    if (game_mode < 0 || game_mode > 2) return std::nullopt;
    return "Level_" + std::to_string(mission_number) + "_Start_v56_" + suffix[game_mode];
}

void AnalyticScript::start() {
    if (Prefs::get_int(keys::Tutorial_lvl1) == 0) return;
    // A hand-edited store cannot send a negative mission number.
    const int n = mission::saturating_add(std::max(0, mission::level_index()), 1);
    // Index 0 in mode 1 sends Level_1_Start_v56_arcade; an unknown mode sends nothing.
    if (const auto name = start_event_name(mission::game_mode(), n))
        Analytics::log_event(*name, "level_index", n);
}

VELTRANE_REGISTER(AnalyticScript)

} // namespace veltrane
