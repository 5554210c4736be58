/*
 * Switches the content folder and finishers first, so both stay switched even if reading the scene
 * settings fails.
 */
#include "app/session/GameContent.h"

#include "engine/data/SceneSettings.h"
#include "game/state/SceneFinishers.h"

namespace veltrane {

bool use_game_content(std::string& error, const std::filesystem::path& dir) {
    use_content_folder(dir);
    set_scene_finishers(game_scene_finishers());
    return use_scene_settings(dir, error);
}

} // namespace veltrane
