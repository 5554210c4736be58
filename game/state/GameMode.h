#pragma once
// The three game modes and the progress keys of each. The mode of the mission to play is the
// process-wide `MyLevelSelection::game_mode_number`; it is never stored.
#include "game/state/Keys.h"

#include <array>
#include <string_view>

namespace veltrane {

struct GameMode {
    int number;                          // 0 campaign, 1 arcade, 2 brave heart
    std::string_view selected_mission;   // key of the selected mission index
    std::string_view completion_counter; // key of the furthest unlocked index
    int mission_count;                   // valid indexes are 0 .. mission_count - 1
    int counter_cap;                     // the selection screen clamps the counter down to this
};

inline constexpr int campaign_mode = 0;
inline constexpr int arcade_mode = 1;
inline constexpr int brave_heart_mode = 2;

inline constexpr std::array<GameMode, 3> game_modes{{
    {campaign_mode, keys::level_num, keys::level_complete, 35, 34},
    {arcade_mode, keys::level_num_arcade, keys::level_complete_arcade, 14, 13},
    {brave_heart_mode, keys::level_num_brave, keys::level_complete_brave, 7, 6},
}};

// The mode with this number; null for any other number.
inline constexpr const GameMode* find_game_mode(int number) {
    return number >= 0 && number < static_cast<int>(game_modes.size())
               ? &game_modes[static_cast<size_t>(number)]
               : nullptr;
}

} // namespace veltrane
