#pragma once
// The window's and the desktop controls' settings, kept in settings.json in the data folder.
#include <filesystem>
#include <string>

namespace veltrane::desktop {

struct DesktopSettings {
    int window_width = 1280;
    int window_height = 720;
    bool fullscreen = false;
    bool vsync = true;
    float look_sensitivity = 1.0f;   // reference-screen pixels of look per mouse pixel
    float zoomed_sensitivity = 0.5f; // multiplier while the scope is zoomed
    bool invert_look = false;
    std::string key_fire = "Space";
    std::string key_breath = "Left Shift";
    std::string key_back = "Escape";
    std::string key_fullscreen = "F11";
    std::string graphics_quality = "medium"; // "low", "medium" or "high"

    // Reads the file; a missing file gives the defaults. A damaged file is moved aside with a
    // message naming it and the place, and the defaults are used.
    static DesktopSettings load(const std::filesystem::path& file);
    // False (with a log line) if the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};

} // namespace veltrane::desktop
