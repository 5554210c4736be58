/*
 * Lists the scene finishers, with the mission table ahead of the buttons that use it.
 */
#include "game/state/SceneFinishers.h"

#include "game/missions/MissionTable.h"
#include "game/shop/MissionButtons.h"

namespace veltrane {

std::vector<SceneFinisher> game_scene_finishers() {
    return {&MissionTable::fill_scene, &MissionButtons::build_scene};
}

} // namespace veltrane
