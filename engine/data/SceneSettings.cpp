/*
 * Reads the scene settings, the build list and the game's layer numbers, and passes them to the
 * runtime and the layer table. The JSON is first checked in full into a Settings value, and only a
 * sound one is handed over. Every failure leaves both the build list and the game layers empty, so
 * nothing from an earlier or half-good file stays in use. The path-based function reads the text,
 * lets the text-based one apply it, then checks that each listed scene has its file.
 */
#include "engine/data/SceneSettings.h"

#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace veltrane {
namespace {

using nlohmann::json;

struct Settings {
    std::vector<std::string> scenes;
    std::vector<std::pair<int, std::string>> layers;
};

// The place and the problem, or nothing when the value is sound.
struct Problem {
    std::string pointer;
    std::string what;
    // True means there is a problem, so `return {}` reports success. Each problem needs a text in
    // `what`, while `pointer` may be empty for the whole document.
    explicit operator bool() const { return !what.empty(); }
};

Problem read_scenes(const json& list, std::vector<std::string>& out) {
    if (!list.is_array() || list.empty())
        return {"/scenes", "expected a list of scene names, the first one played at start"};
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) return {at, "expected a scene name as a string"};
        std::string name = list[i].get<std::string>();
        // The general name rule allows "a/b", but a build-list scene lies directly in scenes/, so
        // a slash is refused here as well.
        if (!is_valid_content_name(name) || name.find('/') != std::string::npos)
            return {at, "\"" + name + "\" cannot be the name of a scene file"};
        if (std::find(out.begin(), out.end(), name) != out.end())
            return {at, "\"" + name + "\" is listed twice"};
        out.push_back(std::move(name));
    }
    return {};
}

Problem read_layers(const json& table, std::vector<std::pair<int, std::string>>& out) {
    if (!table.is_object()) return {"/layers", "expected an object of layer numbers by name"};
    for (const auto& [name, value] : table.items()) {
        const std::string at = "/layers" + pointer_step(name);
        if (name.empty()) return {at, "a layer needs a name"};
        // layer_from_name() is negative for an unknown name, which has to be ruled out before
        // asking whether the layer is the engine's.
        if (layer_from_name(name) >= 0 && is_engine_layer(layer_from_name(name)))
            return {at, "\"" + name + "\" is one of the engine's own layers"};
        // The range is tested on the wide type before the value is taken as int. 4294967296 is
        // refused here, where a cut to 32 bits would make it layer 0.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() >= layers::count)
            return {at, "expected a layer number from 0 to " + std::to_string(layers::count - 1)};
        const int layer = value.get<int>();
        if (is_engine_layer(layer))
            return {at, "layer " + std::to_string(layer) + " is the engine's \"" +
                            std::string(layer_name(layer)) + "\""};
        // Names cannot repeat, because the parser refuses a key written twice, but two names could
        // still claim one number.
        for (const auto& [taken, other] : out)
            if (taken == layer)
                return {at, "layer " + std::to_string(layer) + " is \"" + other + "\" already"};
        out.emplace_back(layer, name);
    }
    return {};
}

Problem read_settings(const json& root, Settings& out) {
    if (!root.is_object()) return {"", "expected an object"};
    // "note" is accepted and not read, which leaves room for a remark in the file.
    for (const auto& [key, value] : root.items())
        if (key != "scenes" && key != "layers" && key != "note")
            return {pointer_step(key), "unknown key (expected scenes, layers or note)"};
    auto scenes = root.find("scenes");
    if (scenes == root.end()) return {"", "the scene list \"scenes\" is missing"};
    if (Problem p = read_scenes(*scenes, out.scenes)) return p;
    if (auto layers = root.find("layers"); layers != root.end())
        if (Problem p = read_layers(*layers, out.layers)) return p;
    return {};
}

void hand_over(Settings settings) {
    set_game_layers(settings.layers);
    Runtime::set_build_list(std::move(settings.scenes));
}

} // namespace

bool use_scene_settings_text(std::string_view text, std::string_view label, std::string& error) {
    // Clearing first means that the early returns below need no clean-up of their own.
    hand_over({});
    json root;
    // A name written twice would silently drop one of its entries.
    if (!parse_json_text(text, label, root, error, true)) return false;
    Settings read;
    if (Problem p = read_settings(root, read)) {
        error = std::string(label) + (p.pointer.empty() ? "" : ": " + p.pointer) + ": " + p.what;
        return false;
    }
    hand_over(std::move(read));
    return true;
}

bool use_scene_settings(const std::filesystem::path& content_dir, std::string& error) {
    const std::string label(scene_settings_label);
    std::ifstream in(content_dir / label, std::ios::binary);
    if (!in) {
        // The text-based function, which clears the old settings, is not reached on this path, so
        // they are cleared here.
        hand_over({});
        error = label + ": no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        hand_over({});
        error = label + ": the file cannot be read";
        return false;
    }
    if (!use_scene_settings_text(text.str(), label, error)) return false;
    // A listed scene without its file would only fail when the game reaches it.
    const std::vector<std::string> scenes = Runtime::build_list();
    // The settings are already in force at this point, so a missing file has to take them back.
    // With `ec` given, a file system error counts as a missing file and does not throw.
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(content_dir / "scenes" / (scenes[i] + ".json"), ec)) {
            hand_over({});
            error = label + ": /scenes/" + std::to_string(i) + ": no file scenes/" + scenes[i] +
                    ".json";
            return false;
        }
    }
    return true;
}

} // namespace veltrane
