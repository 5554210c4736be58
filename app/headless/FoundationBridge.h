#pragma once
// The few calls the headless app makes into the progress store, the data loader and the game's
// process-wide values, kept in one place while those parts are still arriving on main: where a
// part is not there yet, the call falls back to the plainest safe behaviour (an in-memory store,
// no scene builder, the engine's own static reset).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane {

class FoundationBridge {
public:
    // Installs the scene builder of the content folder (scenes, templates, developer scenes).
    static void use_content_folder(const std::filesystem::path& dir);
    // Every process-wide value of the engine and of the game back to its start value.
    static void reset_process_values();

    static std::filesystem::path default_data_dir();
    // Creates the folder; empty when it cannot be used.
    static std::filesystem::path prepare_data_dir(const std::filesystem::path& dir);
    // Opens the progress store in `dir` and hands it to the game; `close_store` puts the game
    // back on a store that keeps nothing.
    static void open_store(const std::filesystem::path& dir);
    static void close_store();

    static int32_t get_int(std::string_view key, int32_t fallback = 0);
    static float get_float(std::string_view key, float fallback = 0);
    static std::string get_string(std::string_view key, std::string_view fallback = "");
    static void set_int(std::string_view key, int32_t value);
    static void set_float(std::string_view key, float value);
    static void set_string(std::string_view key, std::string_view value);
};

} // namespace veltrane
