#include "app/session/DesktopSettings.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Notices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>

namespace veltrane::desktop {
namespace {

using nlohmann::json;

// Every key of the file, read and written through this one table, so a key added here gets
// the same checks as the others. Numbers outside [min, max] are brought back to the nearer end.
struct Key {
    const char* name;
    std::variant<int DesktopSettings::*, float DesktopSettings::*, bool DesktopSettings::*,
                 std::string DesktopSettings::*>
        member;
    double min = 0, max = 0;
};

const Key keys[] = {
    {"window_width", &DesktopSettings::window_width, 320, 7680},
    {"window_height", &DesktopSettings::window_height, 240, 4320},
    {"fullscreen", &DesktopSettings::fullscreen},
    {"vsync", &DesktopSettings::vsync},
    {"look_sensitivity", &DesktopSettings::look_sensitivity, 0.0, 100.0},
    {"zoomed_sensitivity", &DesktopSettings::zoomed_sensitivity, 0.0, 100.0},
    {"invert_look", &DesktopSettings::invert_look},
    {"key_fire", &DesktopSettings::key_fire},
    {"key_breath", &DesktopSettings::key_breath},
    {"key_back", &DesktopSettings::key_back},
    {"key_fullscreen", &DesktopSettings::key_fullscreen},
    {"breath_mode", &DesktopSettings::breath_mode},
    {"graphics_quality", &DesktopSettings::graphics_quality},
    {"reduce_motion", &DesktopSettings::reduce_motion},
    {"colour_blind_markers", &DesktopSettings::colour_blind_markers},
    {"text_scale", &DesktopSettings::text_scale, 0.5, 2.0},
    {"ad_placeholders", &DesktopSettings::ad_placeholders},
};

// Longer texts than any key name cannot be meant.
constexpr size_t longest_text = 64;

// One checked path for every key: the value's kind is tested before it is taken, and numbers
// are clamped as doubles before any conversion, so no value can overflow a field.
bool read_key(const json& j, const Key& key, DesktopSettings& s, std::string& problem) {
    auto it = j.find(key.name);
    if (it == j.end()) return true;
    const std::string at = std::string("/") + key.name + ": ";
    const json& v = *it;
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (!v.is_boolean())
                    return problem = at + "wrong type (expected true or false)", false;
                s.*member = v.get<bool>();
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!v.is_string()) return problem = at + "wrong type (expected a text)", false;
                if (v.get_ref<const std::string&>().size() > longest_text)
                    return problem = at + "text too long", false;
                s.*member = v.get<std::string>();
            } else {
                if (!v.is_number()) return problem = at + "wrong type (expected a number)", false;
                const double x = std::clamp(v.get<double>(), key.min, key.max);
                if constexpr (std::is_same_v<T, int>)
                    s.*member = static_cast<int>(std::lround(x));
                else
                    s.*member = static_cast<float>(x);
            }
            return true;
        },
        key.member);
}

// The file's text; false with `problem` when there is a file but it cannot be read as one.
bool read_text(const std::filesystem::path& file, bool& exists, bool& damaged, std::string& text,
               std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    exists = !ec && std::filesystem::exists(status);
    if (!exists) return true;
    // A folder or a device in its place is set aside like a damaged file.
    damaged = !std::filesystem::is_regular_file(std::filesystem::status(file, ec));
    if (damaged) return problem = ": not a file", false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    if (in) out << in.rdbuf();
    if (!in || in.bad()) return problem = ": the file cannot be read", false;
    text = out.str();
    return true;
}

} // namespace

DesktopSettings DesktopSettings::load(const std::filesystem::path& file) {
    DesktopSettings s;
    bool exists = false;
    std::string text, problem;
    bool damaged = false;
    if (!read_text(file, exists, damaged, text, problem) && !damaged) {
        // Unreadable is not damage: leave it where it is.
        Log::line(file.string() + problem + "; using default settings");
        Notices::post("settings", "Your settings cannot be read; default settings are used.", 10);
        return s;
    }
    if (!exists) return s;
    DesktopSettings read_settings;
    if (!damaged && parse(text, read_settings, problem)) return read_settings;
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(file, aside, ec);
    Log::line(file.string() + (problem.starts_with(":") ? "" : ": ") + problem +
              "; using default settings" +
              (ec ? "" : " (the file was moved to " + aside.string() + ")"));
    Notices::post(
        "settings",
        "Your settings file was damaged and has been set aside; default settings are used.", 10);
    return s;
}

bool DesktopSettings::parse(std::string_view text, DesktopSettings& out, std::string& problem) {
    json j;
    if (!parse_json_text(text, "", j, problem)) return false; // ": line L, column C: ..."
    if (!j.is_object()) return problem = ": expected an object", false;
    DesktopSettings read_settings;
    for (const Key& key : keys)
        if (!read_key(j, key, read_settings, problem)) return false;
    out = read_settings;
    return true;
}

json DesktopSettings::to_json() const {
    json j = json::object();
    for (const Key& key : keys)
        std::visit([&](auto member) { j[key.name] = this->*member; }, key.member);
    return j;
}

bool DesktopSettings::save(const std::filesystem::path& file) const {
    const json j = to_json();
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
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
