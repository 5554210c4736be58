/*
 * Chooses one of three jobs from the launch options and turns its outcome into an exit status. The
 * game content is installed first, because each job depends on it; after that the content check
 * wins over a scenario, and a scenario over plain play. Messages go to the caller's stream.
 */
#include "app/headless/HeadlessApp.h"

#include "app/headless/ContentCheck.h"
#include "app/headless/ScenarioRunner.h"
#include "app/session/GameContent.h"
#include "app/session/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/Application.h"

namespace veltrane {

int HeadlessApp::run(const LaunchOptions& options, std::ostream& out) {
    if (std::string error; !use_game_content(error)) {
        out << "veltrane: the scene list cannot be read: " << error << "\n";
        return 1;
    }
    if (options.check_content) return check_content(out);
    if (!options.scenario.empty()) {
        if (!options.headless)
            out << "veltrane: the game window is not available yet; running the scenario "
                   "headless\n";
        ScenarioRunner runner(out);
        return runner.run_file(options.scenario, options.data_dir);
    }
    return play(options, out);
}

int HeadlessApp::check_content(std::ostream& out) {
    const std::vector<std::string> problems = ContentCheck::run();
    for (const std::string& line : problems)
        out << line << "\n";
    if (problems.empty()) {
        out << "veltrane: the content check found no problems\n";
        return 0;
    }
    out << "veltrane: the content check found " << problems.size()
        << (problems.size() == 1 ? " problem\n" : " problems\n");
    // Any problem at all gives status 1, so a calling script can tell the result without reading
    // the lines.
    return 1;
}

int HeadlessApp::play(const LaunchOptions& options, std::ostream& out) {
    GameSession session;
    if (!session.start(options, out)) return 1;
    out << "veltrane: " << (options.headless ? "" : "the game window is not available yet, so ")
        << "\"" << session.scene() << "\" runs headless and stops after " << play_seconds
        << " s of game time\n";
    // The game may stand still (time scale 0), so real frames are capped too.
    const long frame_cap = static_cast<long>(60 * play_seconds * 60);
    // At normal speed about 600 frames of 1/60 s reach the 10 s limit; with time stopped, the cap
    // ends the loop after 60 * 10 * 60 = 36000 frames. A quit request ends it sooner, also with
    // status 0.
    for (long frame = 0;
         Time::time < play_seconds && frame < frame_cap && !Application::quit_requested(); ++frame)
        Runtime::frame(ScenarioRunner::frame_seconds);
    return 0;
}

} // namespace veltrane
