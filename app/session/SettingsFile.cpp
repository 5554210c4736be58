/*
 * Keeps one process-wide copy of the settings beside the path it was loaded from. use() fills it,
 * hands it to PlayerSettings and registers a listener that calls store() on later changes.
 */
#include "app/session/SettingsFile.h"

namespace veltrane::SettingsFile {
namespace {

struct State {
    std::filesystem::path file;
    desktop::DesktopSettings stored;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void use(const std::filesystem::path& dir) {
    State& s = state();
    s.file = dir.empty() ? std::filesystem::path() : dir / "settings.json";
    s.stored = s.file.empty() ? desktop::DesktopSettings{} : desktop::DesktopSettings::load(s.file);
    PlayerSettings::reset();
    PlayerSettings::current() = s.stored;
    PlayerSettings::add_listener([] { store(); });
}

const std::filesystem::path& file() {
    return state().file;
}

const desktop::DesktopSettings& stored() {
    return state().stored;
}

bool store(int window_width, int window_height) {
    State& s = state();
    // Overwrites only the PlayerSettings part, so the window size survives when the listener calls
    // store() with both sizes 0.
    static_cast<PlayerSettings&>(s.stored) = PlayerSettings::current();
    if (window_width > 0 && window_height > 0) {
        s.stored.window_width = window_width;
        s.stored.window_height = window_height;
    }
    // With no file in use there is nothing to write, and that counts as success.
    return s.file.empty() || s.stored.save(s.file);
}

} // namespace veltrane::SettingsFile
