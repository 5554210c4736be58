#pragma once
// The call the headless app makes into the data loader, kept in one place while the loader is
// still arriving on main: until it is there, no scene builder is installed.
#include <filesystem>

namespace veltrane {

class FoundationBridge {
public:
    // Installs the scene builder of the content folder (scenes, templates, developer scenes).
    static void use_content_folder(const std::filesystem::path& dir);
};

} // namespace veltrane
