#pragma once
#include <filesystem>

namespace veltrane::desktop {

// Writes the current back buffer (width × height pixels) to a PNG file. False if it cannot.
bool write_screenshot(const std::filesystem::path& file, int width, int height);

} // namespace veltrane::desktop
