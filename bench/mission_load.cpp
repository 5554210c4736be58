// The cost of loading the gameplay scene with a mission, headless: reading the scene and its
// templates, filling the mission's values, building the level copy and baking its navigation,
// up to the first frame. The busiest missions by object count; pin it to one core
// (`taskset -c 0 build/mission_load`).
#include "app/session/FreshProcess.h"
#include "app/session/GameContent.h"
#include "app/session/MissionLauncher.h"
#include "engine/EngineContext.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Prefs.h"
#include "game/state/Keys.h"

#include <benchmark/benchmark.h>

#include <string>

namespace veltrane {

namespace {

// `cold` forgets the templates read before, as a scene switch after start does not.
void BM_MissionLoad(benchmark::State& state, const char* mode, int index, bool cold) {
    FreshProcess process;
    if (!process.ok()) {
        state.SkipWithError(process.error().c_str());
        return;
    }
    if (std::string error; !use_game_content(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    std::string scene, error;
    if (!MissionLauncher::prepare(mode, index, scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (cold) TemplateLibrary::clear();
        if (!Runtime::load_scene_now(scene, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Runtime::frame(1.0f / 60.0f);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_MissionLoad, campaign_4_cold, "campaign", 3, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionLoad, campaign_4_warm, "campaign", 3, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionLoad, arcade_2_cold, "arcade", 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissionLoad, arcade_2_warm, "arcade", 1, false)->Unit(benchmark::kMillisecond);

} // namespace veltrane

// The program builds the engine context before any benchmark runs a frame.
static const veltrane::EngineContext engine_context;

BENCHMARK_MAIN();
