#pragma once
// The arguments of `veltrane`:
//   veltrane [--headless] [--scenario FILE] [--data-dir DIR] [--scene NAME] [--mission MODE INDEX]
#include <optional>
#include <string>
#include <vector>

namespace veltrane {

struct LaunchOptions {
    bool headless = false;
    std::string scenario;       // empty: play
    std::string data_dir;       // empty: the platform's folder (a temporary one for a scenario)
    std::string scene;          // empty: "Splash"
    std::string mission_mode;   // campaign, arcade, brave or range; empty: none
    int mission_index = 0;
};

class CommandLine {
public:
    // False with `error` set for an unknown or incomplete argument.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
    static const char* usage();
};

} // namespace veltrane
