#pragma once
// settings.json in the data folder, with or without a window: read into
// PlayerSettings::current() when a run starts, written again on every change the screen makes.
// The window's remembered size is kept in the same file.
#include "app/session/DesktopSettings.h"

#include <filesystem>

namespace veltrane::SettingsFile {

// Reads the file of `dir` (a damaged one is set aside and the defaults are used) and stores
// every later change there. An empty `dir` keeps the defaults and stores nothing.
void use(const std::filesystem::path& dir);
// The file in use; empty when nothing is stored.
const std::filesystem::path& file();
// The window's size and what else the file held when it was read.
const desktop::DesktopSettings& stored();
// Writes the settings in force with this window size (sizes below one pixel keep the stored).
bool store(int window_width = 0, int window_height = 0);

} // namespace veltrane::SettingsFile
