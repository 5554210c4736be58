#pragma once
// The game in a window: frames on real time (capped at 0.1 s), mouse and keyboard through the
// touch controls, the scene drawn every frame, the settings file for the window and controls,
// and the developer flags for screenshots (fixed 1/60 s frames, so a picture repeats) and
// frame timing.
#include "app/session/CommandLine.h"

#include <functional>
#include <ostream>
#include <string>

namespace veltrane::desktop {

// Runs until the game quits; returns the process exit status. With no display it says so in
// one line and returns 1.
int run_desktop(const LaunchOptions& options, std::ostream& out);

// What a scenario run shown in the window is given: `after_frame` shows what each frame drew,
// `screenshot` writes the window to a PNG file (returning what went wrong, or ""). It runs the
// scenario and returns its exit status. The window does not know the scenario runner.
using ShownScenario = std::function<int(std::function<void()> after_frame,
                                        std::function<std::string(const std::string&)> screenshot)>;

// Runs a scenario through `run`, drawing every frame in a window of the reference size. Returns
// the run's exit status, or 1 with no display. With `bench_frames` it then prints the frame
// times of the scenario's last that many frames.
int run_scenario_in_window(std::ostream& out, const ShownScenario& run, int bench_frames = 0);

} // namespace veltrane::desktop
