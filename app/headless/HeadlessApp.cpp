#include "app/headless/HeadlessApp.h"

#include "app/headless/FreshProcess.h"
#include "app/headless/MissionLauncher.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/EngineState.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"


namespace veltrane {

int HeadlessApp::run(const LaunchOptions& options, std::ostream& out) {
    use_content_folder();
    if (!options.scenario.empty()) {
        if (!options.headless) out << "veltrane: the game window is not available yet; running the scenario headless\n";
        ScenarioRunner runner(out);
        return runner.run_file(options.scenario, options.data_dir);
    }
    return play(options, out);
}

int HeadlessApp::play(const LaunchOptions& options, std::ostream& out) {
    FreshProcess::reset_runtime();
    std::filesystem::path dir = options.data_dir.empty() ? default_data_dir() : std::filesystem::path(options.data_dir);
    if (!dir.empty()) dir = prepare_data_dir(dir);
    std::unique_ptr<PrefsStore> store;
    if (dir.empty()) {
        out << "veltrane: no data folder can be used; progress will not be kept\n";
    } else {
        reset_engine_services(dir);
        store = PrefsStore::open(dir / store_file_name);
        Prefs::use(store.get());
    }

    std::string scene = options.scene.empty() ? "Splash" : options.scene;
    std::string error;
    bool prepared = true;
    if (options.mission_mode == "range") prepared = MissionLauncher::prepare_range(scene, error);
    else if (!options.mission_mode.empty())
        prepared = MissionLauncher::prepare(options.mission_mode, options.mission_index, scene, error);

    int status = 0;
    if (!prepared) {
        out << "veltrane: cannot start the mission: " << error << "\n";
        status = 1;
    } else if (!Runtime::load_scene_now(scene, &error)) {
        status = 1; // the runtime has said why

    } else {
        out << "veltrane: " << (options.headless ? "" : "the game window is not available yet, so ") << "\"" << scene
            << "\" runs headless and stops after " << play_seconds << " s of game time\n";
        // The game may stand still (time scale 0), so real frames are capped too.
        const long frame_cap = static_cast<long>(60 * play_seconds * 60);
        for (long frame = 0; Time::time < play_seconds && frame < frame_cap && !Application::quit_requested(); ++frame)
            Runtime::frame(ScenarioRunner::frame_seconds);
    }
    Runtime::reset();
    Prefs::use(nullptr);
    return status;
}

} // namespace veltrane
