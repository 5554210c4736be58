#pragma once
// Starting a mission as the play button does: the game mode goes into
// `MyLevelSelection.game_mode_number`, the index into that mode's level key, and the mission
// scene is named for loading. No other key is touched, so a new player still gets the
// tutorial. The firing range is reached through a developer override instead.
#include <string>
#include <string_view>

namespace veltrane {

class MissionLauncher {
public:
    // `mode` is "campaign", "arcade" or "brave". On success `scene` names the scene to load.
    static bool prepare(std::string_view mode, int index, std::string& scene, std::string& error);
    static bool prepare_range(std::string& scene, std::string& error);
};

} // namespace veltrane
