// The cost of one game frame in a mission, headless: every component's logic, the physics
// steps, navigation and animation together, as a player sees the mission after accepting the
// briefing and before the first shot. One benchmark per authored mission of the table (and
// the firing range); run it pinned to one core (`taskset -c 0 build/mission_frame`).
#include "app/session/FreshProcess.h"
#include "app/session/GameContent.h"
#include "app/session/MissionLauncher.h"
#include "engine/EngineContext.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/GamePlay.h"
#include "game/missions/MissionTable.h"
#include "game/missions/mission_briefing_script.h"
#include "game/state/Keys.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace veltrane {

namespace {

constexpr float frame_seconds = 1.0f / 60.0f;

void run_frames(int n) {
    for (int i = 0; i < n; ++i)
        Runtime::frame(frame_seconds);
}

// The timed mode's level: `Level` written as the picker writes it, the instructions left to
// time out, so the measured frames have every patrol of the level walking.
bool start_timed(int level, benchmark::State& state) {
    use_content_folder();
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::Level, level);
    Prefs::set_int(keys::MissionCheck, level);
    std::string error;
    if (!Runtime::load_scene_now(GamePlay::scene_name, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    run_frames(static_cast<int>(GamePlay::instruction_seconds / frame_seconds) + 60);
    return true;
}

// Plays the mission up to its first seconds of play: the briefing typed and accepted, the
// characters released, so the measured frames are the ones the player aims in.
bool start_mission(const char* mode, int index, benchmark::State& state) {
    if (std::string error; !use_game_content(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    std::string scene, error;
    const bool prepared = std::string(mode) == "range"
                              ? MissionLauncher::prepare_range(scene, error)
                              : MissionLauncher::prepare(mode, index, scene, error);
    if (!prepared || !Runtime::load_scene_now(scene, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    run_frames(150);
    if (mission_briefing_script* loader = mission_briefing_script::instance.get())
        loader->briefing_panel_off();
    run_frames(120);
    return true;
}

void BM_MissionFrame(benchmark::State& state, const char* mode, int index) {
    FreshProcess process;
    if (!process.ok()) {
        state.SkipWithError(process.error().c_str());
        return;
    }
    const bool started = std::string(mode) == "timed" ? start_timed(index, state)
                                                      : start_mission(mode, index, state);
    if (!started) return;
    for (auto _ : state)
        Runtime::frame(frame_seconds);
}

} // namespace

// One benchmark per authored mission of the table, so a mission joins the measure when it is
// written; the firing range first as the baseline, the timed mode's fullest level last.
void register_missions() {
    static const char* const mode_names[] = {"campaign", "arcade", "brave"};
    static std::vector<std::string> names; // the benchmark library keeps the pointers
    benchmark::RegisterBenchmark("BM_MissionFrame/range", BM_MissionFrame, "range", 0)
        ->Unit(benchmark::kMicrosecond);
    use_content_folder();
    std::string error;
    const MissionTable* table = MissionTable::current(&error);
    if (!table) {
        std::fprintf(stderr, "mission_frame: %s\n", error.c_str());
        return;
    }
    for (int mode = 0; mode < 3; ++mode)
        for (const MissionEntry& mission : table->missions(mode)) {
            if (!mission.authored) continue;
            names.push_back("BM_MissionFrame/" + std::string(mode_names[mode]) + "_" +
                            std::to_string(mission.index + 1));
            benchmark::RegisterBenchmark(names.back().c_str(), BM_MissionFrame, mode_names[mode],
                                         mission.index)
                ->Unit(benchmark::kMicrosecond);
        }
    benchmark::RegisterBenchmark("BM_MissionFrame/timed_50", BM_MissionFrame, "timed",
                                 GamePlay::last_level)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace veltrane

int main(int argc, char** argv) {
    veltrane::EngineContext engine_context;
    veltrane::register_missions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
