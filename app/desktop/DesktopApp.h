#pragma once
// The game in a window: frames on real time (capped at 0.1 s), mouse and keyboard through the
// touch controls, the scene drawn every frame, the settings file for the window and controls,
// and the developer flags for screenshots (fixed 1/60 s frames, so a picture repeats) and
// frame timing.
#include "app/headless/CommandLine.h"

#include <ostream>

namespace veltrane::desktop {

// Runs until the game quits; returns the process exit status. With no display it says so in
// one line and returns 1.
int run_desktop(const LaunchOptions& options, std::ostream& out);

// Runs `options.scenario` as the headless runner does, drawing every frame in a window of the
// reference size; the scenario's `screenshot FILE` lines write the window to PNG files. Returns
// the runner's exit status, or 1 with no display.
int run_scenario_in_window(const LaunchOptions& options, std::ostream& out);

} // namespace veltrane::desktop
