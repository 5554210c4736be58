#pragma once
// The game's scene list and layers, which the engine does not know by itself: one settings file
// of the content folder, `settings/scenes.json`, given to the engine at start-up.
//
//   {"scenes": ["Splash", "Menu Scene", …],        the build list, in build-index order; each
//                                                  name is a file scenes/<name>.json
//    "layers": {"GunView": 8, "Character": 10, …}, the game's layers by number, besides the
//                                                  engine's own (Default, Ignore Raycast, UI, …)
//    "note": "free text for the writer"}
//
// A file that cannot be read, or one with any fault, gives no scenes and no game layers at all,
// never half of them, and a message "<file>: <JSON pointer>: <problem>".
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane {

inline constexpr std::string_view scene_settings_label = "settings/scenes.json";

// Reads `settings/scenes.json` of `content_dir` and hands its lists to the engine; a listed
// scene without its file in scenes/ is a fault of the list.
bool use_scene_settings(const std::filesystem::path& content_dir, std::string& error);
// The same from a file's text (tests, tools); `label` stands for the file in messages.
bool use_scene_settings_text(std::string_view json, std::string_view label, std::string& error);

} // namespace veltrane
