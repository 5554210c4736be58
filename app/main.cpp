// `veltrane`: one binary. The window is still to come; until then every run is headless.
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
    // The desktop window takes the runs without --headless once it exists.
    return HeadlessApp::run(options, std::cout);
}
