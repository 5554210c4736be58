// The cost of one game frame in a mission, headless: every component's logic, the physics
// steps, navigation and animation together, as a player sees the mission after accepting the
// briefing and before the first shot. One benchmark per authored mission (and the firing
// range); run it pinned to one core (`taskset -c 0 build/mission_frame`).
#include "app/headless/FreshProcess.h"
#include "app/headless/MissionLauncher.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/mission_briefing_script.h"
#include "game/state/Keys.h"

#include <benchmark/benchmark.h>

#include <string>

namespace veltrane {

namespace {

constexpr float frame_seconds = 1.0f / 60.0f;

void run_frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::frame(frame_seconds);
}

// Plays the mission up to its first seconds of play: the briefing typed and accepted, the
// characters released, so the measured frames are the ones the player aims in.
bool start_mission(const char* mode, int index, benchmark::State& state) {
    use_content_folder();
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    std::string scene, error;
    const bool prepared = std::string(mode) == "range" ? MissionLauncher::prepare_range(scene, error)
                                                       : MissionLauncher::prepare(mode, index, scene, error);
    if (!prepared || !Runtime::load_scene_now(scene, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    run_frames(150);
    if (mission_briefing_script* loader = mission_briefing_script::instance.get()) loader->briefing_panel_off();
    run_frames(120);
    return true;
}

void BM_MissionFrame(benchmark::State& state, const char* mode, int index) {
    FreshProcess process;
    if (!process.ok()) {
        state.SkipWithError(process.error().c_str());
        return;
    }
    if (!start_mission(mode, index, state)) return;
    for (auto _ : state) Runtime::frame(frame_seconds);
}

} // namespace

BENCHMARK_CAPTURE(BM_MissionFrame, range, "range", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, campaign_2, "campaign", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, campaign_3, "campaign", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, campaign_4, "campaign", 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, campaign_5, "campaign", 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, arcade_1, "arcade", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, arcade_2, "arcade", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, arcade_3, "arcade", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MissionFrame, arcade_4, "arcade", 3)->Unit(benchmark::kMicrosecond);

} // namespace veltrane

BENCHMARK_MAIN();
