#pragma once
// The work the game does on every scene it reads from a file, in the order it runs: the mission
// table's values first, then the mission buttons built from them. Given to the engine at start-up
// (set_scene_finishers).
#include "engine/data/ContentFolder.h"

#include <vector>

namespace veltrane {

std::vector<SceneFinisher> game_scene_finishers();

} // namespace veltrane
