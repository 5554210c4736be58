#pragma once
// The content folder: scenes/ (the build list), dev/ (developer scenes), templates/.
// use_content_folder() also makes the runtime build scenes from it: a build-list name loads
// scenes/<name>.json, any other name dev/<name>.json.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// The content the game plays: the folder given to set_default_content_folder() (the command
// line's --content-dir), else share/veltrane beside an installed binary (<prefix>/bin/veltrane
// reads <prefix>/share/veltrane), else content/ of the source tree the build was made from.
std::filesystem::path default_content_folder();
// Empty goes back to finding it.
void set_default_content_folder(const std::filesystem::path& dir);
// A folder that holds content has scenes/ and templates/ inside.
bool looks_like_content_folder(const std::filesystem::path& dir);
// Sets the folder, forgets templates read from another one and installs the scene builder.
void use_content_folder(const std::filesystem::path& dir = default_content_folder());
const std::filesystem::path& content_folder();

// The file of a scene name inside the content folder ("scenes/Splash.json",
// "dev/gallery.json"); empty for a name that may not be used as a file name.
std::string scene_file_label(std::string_view scene_name);

// Builds the named scene from its file into `into` (not live), as the runtime's builder does,
// then runs the scene finishers. Logs nothing: the runtime logs a refused scene.
bool load_scene_file(std::string_view scene_name, Scene& into, std::string& error);

// Work done on every scene read from a file, after reading and before it goes live: the game
// fills values it keeps in its own tables. A finisher that returns false refuses the scene with
// `error`. The game gives them at start-up, replacing any given before; they run in that order
// and are kept by the engine context.
using SceneFinisher = bool (*)(Scene& scene, std::string& error);
void set_scene_finishers(std::vector<SceneFinisher> finishers);

// Inline JSON for tests and tools; `file_label` stands for the file in messages. Both log the
// message of a refused text.
bool load_scene_text(std::string_view json, std::string_view file_label, Scene& into,
                     std::string& error);
// Keeps the template in the TemplateLibrary under `name` (as add_from_text).
const SceneObject* load_template_text(std::string_view json, std::string_view name,
                                      std::string& error);

} // namespace veltrane
