#pragma once
// The objective texts of every mission of every mode, as the selection screen and the mission
// screen show them, from the mission table. Red runs are marked with colour tags for the
// typewriter; "\n" breaks a line.
#include <string>
#include <vector>

namespace veltrane::objectives {

// Index = mission index of the mode; an unknown mode, or no table, has no texts.
const std::vector<std::string>& selection_screen(int mode);
const std::vector<std::string>& mission_screen(int mode);

} // namespace veltrane::objectives
