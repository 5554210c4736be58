/*
 * Decides which folder content comes from and loads scenes and templates from it or from text.
 * use_content_folder sets the folder and gives Runtime a builder that ends in load_scene_file,
 * which turns a name into a label, reads that file, parses it into the scene and runs the
 * finishers in list order, stopping at the first failure. The folder choices last for the whole
 * process, while the finisher list belongs to the engine context.
 */
#include "engine/data/ContentFolder.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/detail/SceneFinishers.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace veltrane {

namespace {

std::filesystem::path& folder() {
    // The default is worked out once, on first use; a later set_default_content_folder does not
    // change it, only use_content_folder does.
    static std::filesystem::path f = default_content_folder();
    return f;
}

std::filesystem::path& chosen_folder() {
    static std::filesystem::path f;
    return f;
}

std::filesystem::path installed_folder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two levels up from the executable: /opt/app/bin/game gives /opt/app/share/veltrane.
    return exe.parent_path().parent_path() / "share" / "veltrane";
}

std::vector<SceneFinisher>& finishers() {
    auto* kept = detail::ContextSlot<detail::SceneFinisherList>::get();
    VELTRANE_EXPECTS(kept, "scenes are read while the engine context lives");
    return kept->list;
}

bool is_build_list_name(std::string_view name) {
    const auto& list = Runtime::build_list();
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

std::filesystem::path default_content_folder() {
    // A chosen folder wins without being checked, then an installed one that has the expected
    // sub-folders, then the path fixed at build time.
    if (!chosen_folder().empty()) return chosen_folder();
    if (std::filesystem::path installed = installed_folder(); looks_like_content_folder(installed))
        return installed;
    return std::filesystem::path(VELTRANE_CONTENT_DIR);
}

void set_default_content_folder(const std::filesystem::path& dir) {
    chosen_folder() = dir;
}

bool looks_like_content_folder(const std::filesystem::path& dir) {
    if (dir.empty()) return false;
    // With an error code, a missing or unreadable folder counts as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec) &&
           std::filesystem::is_directory(dir / "templates", ec);
}

void use_content_folder(const std::filesystem::path& dir) {
    // Templates kept from the old folder must not answer for the new one. Paths are compared as
    // written, so "content" and "./content" count as different.
    if (dir != folder()) TemplateLibrary::clear();
    folder() = dir;
    Runtime::set_scene_builder([](std::string_view name, Scene& scene, std::string& error) {
        return load_scene_file(name, scene, error);
    });
}

const std::filesystem::path& content_folder() {
    return folder();
}

std::string scene_file_label(std::string_view scene_name) {
    // The build list is asked first: a listed "Menu" gives "scenes/Menu.json", an unlisted one
    // "dev/Menu.json". An empty result means the name is refused.
    if (is_build_list_name(scene_name)) return "scenes/" + std::string(scene_name) + ".json";
    // Developer scenes are plain names: their folder has no sub-folders to reach.
    if (!is_valid_content_name(scene_name) || scene_name.find('/') != std::string_view::npos)
        return {};
    return "dev/" + std::string(scene_name) + ".json";
}

bool load_scene_file(std::string_view scene_name, Scene& into, std::string& error) {
    std::string label = scene_file_label(scene_name);
    if (label.empty()) {
        error = "scene name \"" + std::string(scene_name) + "\" is not allowed";
        return false;
    }
    std::ifstream in(content_folder() / label, std::ios::binary);
    if (!in) {
        error = label + ": no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = label + ": the file cannot be read";
        return false;
    }
    if (!read_scene_json(text.str(), label, into, error)) return false;
    // Finishers run after the JSON has been read into the scene, so on failure `into` may already
    // hold objects.
    for (SceneFinisher finish : finishers())
        if (!finish(into, error)) return false;
    return true;
}

void set_scene_finishers(std::vector<SceneFinisher> list) {
    finishers() = std::move(list);
}

// Unlike load_scene_file, this runs no finishers and logs the error itself.
bool load_scene_text(std::string_view json, std::string_view file_label, Scene& into,
                     std::string& error) {
    if (read_scene_json(json, file_label, into, error)) return true;
    Log::line(error);
    return false;
}

const SceneObject* load_template_text(std::string_view json, std::string_view name,
                                      std::string& error) {
    const SceneObject* t = TemplateLibrary::add_from_text(name, json, error);
    if (!t) Log::line(error);
    return t;
}

} // namespace veltrane
