#pragma once
// The calls the headless app makes into the data loader and the game's process-wide values,
// kept in one place while those parts are still arriving on main: where a part is not there
// yet, the call does the plainest safe thing (no scene builder, the engine's own static reset).
#include <filesystem>

namespace veltrane {

class FoundationBridge {
public:
    // Installs the scene builder of the content folder (scenes, templates, developer scenes).
    static void use_content_folder(const std::filesystem::path& dir);
    // Every process-wide value of the engine and of the game back to its start value.
    static void reset_process_values();
};

} // namespace veltrane
