/*
 * Loads and saves the desktop settings as one flat JSON object. Loading is all or nothing: a file
 * that parses and has the right types is returned with its window size clamped, and any other is
 * moved aside, logged and replaced by defaults. Saving writes a temporary file and renames it over
 * the old one. The key names in the two methods must match, or a setting is lost on the next
 * start.
 */
#include "app/desktop/DesktopSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace veltrane::desktop {
namespace {

using nlohmann::json;

// Reads one optional member; a wrong type is reported with its place.
template <class T>
bool read(const json& j, const char* key, T& out, std::string& problem) {
    // A missing member is no error: `out` keeps its default, so files that lack a setting still
    // load.
    auto it = j.find(key);
    if (it == j.end()) return true;
    try {
        T v = it->get<T>();
        // The JSON library converts true to 1 when asked for a number, so a width of true would
        // pass without this check. Reading a bool already throws on other types.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!it->is_number()) throw json::type_error::create(302, "not a number", nullptr);
        }
        out = v;
        return true;
    } catch (const json::exception&) {
        problem = std::string("/") + key + ": wrong type";
        return false;
    }
}

} // namespace

DesktopSettings DesktopSettings::load(const std::filesystem::path& file) {
    DesktopSettings s;
    std::ifstream in(file);
    // A first start has no file, so defaults are returned without a log line.
    if (!in) return s;
    std::string problem;
    // Filled separately from `s`, so a wrong type halfway through cannot leak the members already
    // read into the defaults.
    DesktopSettings read_settings;
    try {
        json j = json::parse(in);
        if (!j.is_object()) problem = ": expected an object";
        else if (read(j, "window_width", read_settings.window_width, problem) &&
                 read(j, "window_height", read_settings.window_height, problem) &&
                 read(j, "fullscreen", read_settings.fullscreen, problem) && read(j, "vsync", read_settings.vsync, problem) &&
                 read(j, "look_sensitivity", read_settings.look_sensitivity, problem) &&
                 read(j, "zoomed_sensitivity", read_settings.zoomed_sensitivity, problem) &&
                 read(j, "invert_look", read_settings.invert_look, problem) && read(j, "key_fire", read_settings.key_fire, problem) &&
                 read(j, "key_breath", read_settings.key_breath, problem) && read(j, "key_back", read_settings.key_back, problem) &&
                 read(j, "key_fullscreen", read_settings.key_fullscreen, problem) &&
                 read(j, "graphics_quality", read_settings.graphics_quality, problem)) {
            // A stored 100x9000 becomes 320x4320.
            read_settings.window_width = std::clamp(read_settings.window_width, 320, 7680);
            read_settings.window_height = std::clamp(read_settings.window_height, 240, 4320);
            return read_settings;
        }
    } catch (const json::parse_error& e) {
        problem = std::string(": ") + e.what();
    }
    // Moved rather than left, so the next save does not overwrite what the player wrote.
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    Log::line(file.string() + problem + "; using default settings" + (ec ? "" : " (the file was moved to " + aside.string() + ")"));
    return s;
}

bool DesktopSettings::save(const std::filesystem::path& file) const {
    json j = {{"window_width", window_width}, {"window_height", window_height}, {"fullscreen", fullscreen},
              {"vsync", vsync}, {"look_sensitivity", look_sensitivity}, {"zoomed_sensitivity", zoomed_sensitivity},
              {"invert_look", invert_look}, {"key_fire", key_fire}, {"key_breath", key_breath},
              {"key_back", key_back}, {"key_fullscreen", key_fullscreen}, {"graphics_quality", graphics_quality}};
    // Next to the target, so the rename stays on one file system and a write that stops halfway
    // leaves the old settings whole.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream, flushing it, before the rename.
        std::ofstream out(tmp);
        if (!out || !(out << j.dump(2) << '\n')) {
            Log::line("The settings could not be saved");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::line("The settings could not be saved");
    return !ec;
}

} // namespace veltrane::desktop
