// `veltrane`: one binary. The window plays the game; --headless runs it without one (scenario
// files, servers without a display).
#include "app/desktop/DesktopApp.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/ScenarioRunner.h"
#include "app/session/CommandLine.h"
#include "engine/EngineContext.h"
#include "engine/data/ContentFolder.h"

#include <iostream>
#include <string>
#include <vector>

// Refused arguments end the process with exit code 2; otherwise the code comes from whichever
// runner takes over.
int main(int argc, char** argv) {
    using namespace veltrane;
    EngineContext engine;
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        std::cerr << "veltrane: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (!options.content_dir.empty()) {
        if (!looks_like_content_folder(options.content_dir)) {
            std::cerr << "veltrane: --content-dir " << options.content_dir
                      << " is not a content folder (it needs scenes/ and templates/ inside)\n";
            return 2;
        }
        // Made absolute so that a later change of working directory cannot redirect it, and set
        // before any runner starts, because use_game_content takes the default folder at the
        // moment it is called.
        set_default_content_folder(std::filesystem::absolute(options.content_dir));
    }
    // Tested before the headless branch, which would otherwise take every run that names a
    // scenario. CommandLine::parse has already made sure that show comes with a scenario and
    // without --headless.
    if (options.show)
        return desktop::run_scenario_in_window(
            std::cout,
            [&](auto after_frame, auto screenshot) {
                ScenarioRunner runner(std::cout);
                runner.show_in_window(std::move(after_frame), std::move(screenshot));
                return runner.run_file(options.scenario, options.data_dir);
            },
            options.bench_frames);
    // A scenario without --show runs headless even when --headless was not given.
    if (options.headless || !options.scenario.empty()) return HeadlessApp::run(options, std::cout);
    return desktop::run_desktop(options, std::cout);
}
