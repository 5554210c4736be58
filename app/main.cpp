// `veltrane`: one binary. The window plays the game; --headless runs it without one (scenario
// files, servers without a display).
#include "app/desktop/DesktopApp.h"
#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessApp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace veltrane;
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        std::cerr << "veltrane: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (options.show) return desktop::run_scenario_in_window(options, std::cout);
    if (options.headless || !options.scenario.empty()) return HeadlessApp::run(options, std::cout);
    return desktop::run_desktop(options, std::cout);
}
