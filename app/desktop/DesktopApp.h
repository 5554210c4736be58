#pragma once
// The game in a window: the frame loop on real time (capped at 0.1 s a frame), SDL events to
// input, the scene drawn each frame, full screen with F11 and Alt+Enter, and the developer
// flags for screenshots and frame timing.
#include <filesystem>
#include <string>

namespace veltrane::desktop {

struct DesktopOptions {
    std::filesystem::path data_dir;
    std::string start_scene = "Splash";
    bool start_is_developer_scene = false;
    std::filesystem::path screenshot;   // write the window to this PNG, then quit
    float screenshot_at = 0;            // seconds of game time drawn before the screenshot
    int bench_frames = 0;               // print frame timing over this many frames, then quit
};

// Runs until the game quits. Returns the process exit status; 1 with one line on stderr when
// no window can be opened (no display).
int run_desktop(const DesktopOptions& options);

} // namespace veltrane::desktop
