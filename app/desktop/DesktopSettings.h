#pragma once
// The window's and the desktop controls' settings, kept in settings.json in the data folder:
// the player's choices of the settings screen and the window's remembered size.
#include "engine/platform/PlayerSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace veltrane::desktop {

struct DesktopSettings : PlayerSettings {
    int window_width = 1280;
    int window_height = 720;

    // Reads the file; a missing file gives the defaults. A damaged file is moved aside with a
    // message naming it and the place, and the defaults are used.
    static DesktopSettings load(const std::filesystem::path& file);
    // False (with a log line) if the file cannot be written.
    bool save(const std::filesystem::path& file) const;
    // What save() writes.
    nlohmann::json to_json() const;
};

} // namespace veltrane::desktop
