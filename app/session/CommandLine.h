#pragma once
// The arguments of `veltrane`:
//   veltrane [--headless] [--scenario FILE [--show]] [--data-dir DIR] [--content-dir DIR] [--scene
//   NAME] [--mission MODE INDEX]
//            [--screenshot FILE.png --at SECONDS] [--bench-frames N]
//   veltrane --headless --check-content
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrane {

struct LaunchOptions {
    bool headless = false;
    std::string scenario;     // empty: play
    bool show = false;        // run the scenario in the window, drawing every frame
    std::string data_dir;     // empty: the platform's folder (a temporary one for a scenario)
    std::string content_dir;  // empty: installed beside the binary, else the source tree's
    std::string scene;        // empty: "Splash"
    std::string mission_mode; // campaign, arcade, brave or range; empty: none
    int mission_index = 0;
    std::string
        screenshot; // the window: write a PNG after `screenshot_at` s of 1/60 s frames, then quit
    double screenshot_at = 0;
    int bench_frames = 0;       // the window: print frame timing over this many frames, then quit
    bool check_content = false; // check every mission of the table and quit (always headless)
    bool first_frame =
        false; // the window: print how long after start the first frame showed, then quit
};

class CommandLine {
public:
    // False with `error` set for an unknown or incomplete argument.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& options,
                      std::string& error);
    static const char* usage();
};

// A whole number as the scenario language writes one: digits, an optional sign, nothing else.
bool parse_whole_number(const std::string& text, int64_t& out);

} // namespace veltrane
