#pragma once
// The game's content in use: the content folder for scenes and templates, the game's scene
// finishers, and the scene list and layers of its settings/scenes.json handed to the engine. Every
// program that plays or reads the game's scenes starts with this.
#include "engine/data/ContentFolder.h"

#include <filesystem>
#include <string>

namespace veltrane {

// False with `error` naming the file and the place when the scene list cannot be read; the game
// then has no scene and no layer of its own to play with.
bool use_game_content(std::string& error,
                      const std::filesystem::path& dir = default_content_folder());

} // namespace veltrane
