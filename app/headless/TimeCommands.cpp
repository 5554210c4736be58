// Commands that run frames: load, mission, frames, advance, advance-game.
#include "app/headless/CommandTable.h"
#include "app/headless/ScenarioArgs.h"
#include "app/headless/ScenarioRunner.h"
#include "app/session/MissionLauncher.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <climits>
#include <cmath>

namespace veltrane {

namespace {

using R = CommandResult;

// Loads at once and runs until the scene's first frame has run.
R load_and_start(ScenarioCall& call, const std::string& scene) {
    std::string error;
    if (!Runtime::load_scene_now(scene, &error))
        return R::fail("scene " + ScenarioParser::quote({scene, true}) +
                       " could not be loaded: " + error);
    call.runner.run_frames(1);
    return R::done();
}

R load(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1,
                                    "load SCENE (a name, or an index of the build list)", e))
        return R::fail(e);
    int64_t index = 0;
    std::string scene = call.arg(0);
    // Quoting decides: an unquoted 3 is an index into the build list, while "3" in quotes is taken
    // as a scene name.
    if (!call.args[0].quoted && parse_scenario_int(scene, index)) {
        const auto& list = Runtime::build_list();
        // Compared as signed numbers before the cast below, since -1 as a size_t would become a
        // huge index.
        if (index < 0 || index >= static_cast<int64_t>(list.size()))
            return R::fail("the build list has scenes 0 to " + std::to_string(list.size() - 1));
        scene = list[static_cast<size_t>(index)];
    }
    return load_and_start(call, scene);
}

R mission(ScenarioCall& call) {
    std::string e, scene;
    // The word range stands alone, so this form is handled before the check that demands two
    // arguments.
    if (call.count() == 1 && call.arg(0) == "range") {
        if (!MissionLauncher::prepare_range(scene, e)) return R::fail(e);
        return load_and_start(call, scene);
    }
    if (!ScenarioArgs::expect_count(call, 2, 2,
                                    "mission campaign|arcade|brave INDEX, or mission range", e))
        return R::fail(e);
    int64_t index = 0;
    if (!ScenarioArgs::read_int(call, 1, index, e)) return R::fail(e);
    // Tested while the index is still 64 bits wide, ahead of the cast to int.
    if (index > INT32_MAX) return R::fail("the mission index is too large");
    // Must run before the load, because it supplies the scene name that load_and_start() takes.
    if (!MissionLauncher::prepare(call.arg(0), static_cast<int>(index), scene, e))
        return R::fail(e);
    return load_and_start(call, scene);
}

R frames(ScenarioCall& call) {
    std::string e;
    int64_t n = 0;
    if (!ScenarioArgs::expect_count(call, 1, 1, "frames N", e) ||
        !ScenarioArgs::read_int(call, 0, n, e))
        return R::fail(e);
    // The limit also keeps the cast to int within range. 0 is accepted and succeeds.
    if (n < 0 || n > 10'000'000) return R::fail("frames takes 0 to 10000000");
    call.runner.run_frames(static_cast<int>(n));
    return R::done();
}

R advance(ScenarioCall& call) {
    std::string e;
    double s = 0;
    if (!ScenarioArgs::expect_count(call, 1, 1, "advance SECONDS", e) ||
        !ScenarioArgs::read_seconds(call, 0, s, e))
        return R::fail(e);
    // Rounds to the nearest whole frame but runs at least one: time worth 2.4 frames runs 2, and
    // time worth 0.2 runs 1, as does 0 seconds.
    long n = std::max(1L, std::lround(s / ScenarioRunner::frame_seconds));
    call.runner.run_frames(static_cast<int>(n));
    return R::done();
}

// Game time grows by the scaled frame time; it can stand still, so the wait has a limit.
constexpr double game_wait_limit = 600;

R advance_game(ScenarioCall& call) {
    std::string e;
    double s = 0;
    if (!ScenarioArgs::expect_count(call, 1, 1, "advance-game SECONDS", e) ||
        !ScenarioArgs::read_seconds(call, 0, s, e))
        return R::fail(e);
    // Game time is measured from here, so what passed earlier in the run does not count. For 0
    // seconds the loop below runs no frame, unlike advance.
    const double start = Time::time;
    // The limit is counted in frames and so does not depend on the time scale.
    const long limit = std::lround(game_wait_limit / ScenarioRunner::frame_seconds);
    // Frame times are single-precision steps, so "reached" allows for their rounding.
    for (long frame = 0; Time::time - start < s - 1e-5; ++frame) {
        // At a time scale of 0.5 the 600 s of frames bring about 300 s of game time, so a wait for
        // 400 s ends here. At 0 no wait of a second or more could end otherwise.
        if (frame >= limit) {
            return R::fail("game time moved " + ScenarioValue::describe(Time::time - start) +
                           " s in " + ScenarioValue::describe(game_wait_limit) + " s (time scale " +
                           ScenarioValue::describe(Time::time_scale) + ")");
        }
        // One frame at a time, because the game may change the time scale in any frame and the
        // number needed cannot be worked out ahead.
        call.runner.run_frames(1);
    }
    return R::done();
}

} // namespace

// The strings are the command words of a scenario; the functions run when the runner meets them,
// with the words that follow as arguments.
void add_time_commands(CommandTable& t) {
    t.add("load", load);
    t.add("mission", mission);
    t.add("frames", frames);
    t.add("advance", advance);
    t.add("advance-game", advance_game);
}

} // namespace veltrane
