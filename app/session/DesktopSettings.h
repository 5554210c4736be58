#pragma once
// The window's and the desktop controls' settings, kept in settings.json in the data folder:
// the player's choices of the settings screen and the window's remembered size.
#include "engine/platform/PlayerSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane::desktop {

struct DesktopSettings : PlayerSettings {
    int window_width = 1280;
    int window_height = 720;
    bool ad_placeholders = false; // boxes where a network's adverts would be, for checking layouts

    // Reads the file; a missing file gives the defaults. A damaged file is moved aside with a
    // message naming it and the place, and the defaults are used.
    static DesktopSettings load(const std::filesystem::path& file);
    // The settings of a file's text (keys left out keep their defaults); false with `problem`
    // naming the place. Every key goes through one checked path, so a new key added to its
    // table is checked like the others.
    static bool parse(std::string_view text, DesktopSettings& out, std::string& problem);
    // False (with a log line) if the file cannot be written.
    bool save(const std::filesystem::path& file) const;
    // What save() writes.
    nlohmann::json to_json() const;
};

} // namespace veltrane::desktop
