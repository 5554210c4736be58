#pragma once
// The game without a window: the progress store in the data folder, the content folder's
// scenes, and frames of a fixed 1/60 s. Until the window exists it is also what a plain
// `veltrane` runs.
#include "app/session/CommandLine.h"

#include <ostream>

namespace veltrane {

class HeadlessApp {
public:
    // A run of this long (game time) ends on its own: nobody is there to play it.
    static constexpr double play_seconds = 10;

    // Runs the content check, or the options' scenario, or else plays from the start scene (or
    // mission); returns the process exit status.
    static int run(const LaunchOptions& options, std::ostream& out);

private:
    static int play(const LaunchOptions& options, std::ostream& out);
    static int check_content(std::ostream& out);
};

} // namespace veltrane
