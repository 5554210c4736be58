/*
 * Checks that the engine's frame runs its steps in the order written down in FRAME_ORDER.md and
 * that a reset returns its global state to the starting values. The frame order is read from the
 * document at run time and compared with the names a traced frame reports. The services are
 * global, so tests dirty them through small touch functions and the fixture undoes this
 * afterwards. Frame hooks are handled apart from the rest: they are registered explicitly, may be
 * registered twice, and remain after a reset.
 */
#include "engine/EngineContext.h"

#include "engine/audio/Audio.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/ServiceCallbacks.h"
#include "tests/support/RuntimeFixture.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace veltrane {
namespace {

using test::RuntimeFixture;

// The steps listed under "## Order" in the written frame order, in the order they appear.
std::vector<std::string> written_order() {
    // A file that cannot be opened gives an empty text, so the heading is not found and the result
    // is empty; the caller asserts on that.
    std::ifstream in(VELTRANE_TEST_DATA_DIR "/../../engine/core/FRAME_ORDER.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t begin = doc.find("## Order");
    if (begin == std::string::npos) return {};
    // The section runs to the end of the document, so a lower-case name in backticks below the
    // heading counts as a step wherever it stands.
    const std::string section = doc.substr(begin);
    std::vector<std::string> steps;
    // Matches lower-case letters, dots and underscores between backticks; a name with a capital or
    // a digit is passed over. Group 1 is the name without its backticks.
    const std::regex name("`([a-z_.]+)`");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), name);
         it != std::sregex_iterator(); ++it)
        steps.push_back((*it)[1]);
    return steps;
}

class EngineContextTest : public RuntimeFixture {
protected:
    // Trace and draw callbacks may refer to a test's local variables, so they are dropped first.
    // The base fixture is torn down last.
    void TearDown() override {
        Runtime::set_frame_trace(nullptr);
        EngineContext::set_draw(nullptr);
        EngineContext::register_frame_hooks(); // as the test program set them up
        Ads::reset();
        ServiceCallbacks::clear();
        Input::reset();
        RuntimeFixture::TearDown();
    }

    // One frame of exactly one fixed step, its steps by name.
    std::vector<std::string> traced_frame() {
        // The callback writes to this local vector by reference, so the trace has to be removed
        // before the function returns.
        std::vector<std::string> steps;
        Runtime::set_frame_trace([&](std::string_view step) { steps.emplace_back(step); });
        Runtime::frame(Time::fixed_delta_time);
        Runtime::set_frame_trace(nullptr);
        return steps;
    }
};

using ServiceTouch = void (*)();
// This and the functions below make one small call into a service, enough to be its first use.
// This one also leaves an advert showing until Ads::reset().
void touch_ads() {
    Ads::show_rewarded(
        {}, [] {}, [](bool) {}, {});
}
void touch_audio() {
    Audio::mixer();
}
void touch_input() {
    Input::queue_key(Key::Space, true);
}
void touch_physics() {
    Physics::gravity();
}
void touch_callbacks() {
    ServiceCallbacks::post({}, [] {});
}
void touch_store() {
    Prefs::store();
}

TEST_F(EngineContextTest, AFrameRunsInTheWrittenOrderWhateverTheProcessTouchedFirst) {
    const std::vector<std::string> written = written_order();
    ASSERT_FALSE(written.empty()) << "engine/core/FRAME_ORDER.md lists no steps";
    // The second row is the first reversed, so an order that depended on first use would differ
    // from the document in at least one of them.
    const std::vector<std::vector<ServiceTouch>> touch_orders = {
        {touch_ads, touch_audio, touch_input, touch_physics, touch_callbacks, touch_store},
        {touch_store, touch_callbacks, touch_physics, touch_input, touch_audio, touch_ads},
    };
    for (size_t i = 0; i < touch_orders.size(); ++i) {
        SCOPED_TRACE("touch order " + std::to_string(i));
        // Starts from no hooks, so one found after the touches can only have come from a service
        // adding itself.
        Runtime::clear_phase_hooks();
        for (ServiceTouch touch : touch_orders[i])
            touch();
        EXPECT_TRUE(Runtime::phase_hook_names().empty())
            << "a service hooked itself in on first use";
        EngineContext::register_frame_hooks();
        // Whole lists are compared: a missing, extra, repeated or swapped step fails.
        EXPECT_EQ(traced_frame(), written);
        // Ends the advert from touch_ads so the second pass starts without one.
        Ads::reset();
    }
}

TEST_F(EngineContextTest, RegisteringAgainKeepsOneHookOfEach) {
    // The hooks are already in place here, so the call below is a repeat. Comparing the full lists
    // also shows that their order is kept.
    const std::vector<std::string> first = Runtime::phase_hook_names();
    EngineContext::register_frame_hooks();
    EXPECT_EQ(Runtime::phase_hook_names(), first);
}

TEST_F(EngineContextTest, TheWindowDrawsTheFrameBeforeItsRemovalsAndSceneSwitch) {
    SceneObject* doomed = Runtime::create_object("doomed");
    // Starts false, so a draw callback that never runs fails the test as well.
    bool seen_at_draw = false;
    EngineContext::set_draw([&] { seen_at_draw = Runtime::find("doomed") != nullptr; });
    // Destruction is put off until late in the frame: the draw step still finds the object, and it
    // is gone once the frame returns.
    Runtime::destroy(doomed);
    Runtime::frame(frame_dt);
    EXPECT_TRUE(seen_at_draw);
    EXPECT_EQ(Runtime::find("doomed"), nullptr);
}

TEST_F(EngineContextTest, ResetPutsTheEngineBackAsANewProcessHasIt) {
    Random::seed(0);
    const float first_draw = Random::value();
    // Pairs a change to one piece of global state with the test that it is back to its starting
    // value. Plain function pointers suffice because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*dirty)();
        bool (*fresh)();
    };
    const Case cases[] = {
        {"scene and time", [] { Runtime::frame(0.5f); },
         [] { return Runtime::active_scene() == nullptr && Time::time == 0; }},
        {"time scale", [] { Time::time_scale = 0.3f; }, [] { return Time::time_scale == 1.0f; }},
        {"advert", touch_ads, [] { return !Ads::showing(); }},
        {"advert calls", [] { AdCallRecord::record("ShowVideo"); },
         [] { return AdCallRecord::all().empty(); }},
        {"analytics", [] { Analytics::log_event("level_start", "level", 1); },
         [] { return Analytics::events().empty(); }},
        {"key held",
         [] {
             // A queued key becomes held when a frame takes it in, so the frame is needed to make
             // the state dirty.
             Input::queue_key(Key::Space, true);
             Runtime::frame(frame_dt);
         },
         [] { return !Input::get_key(Key::Space); }},
        {"call-backs", touch_callbacks, [] { return ServiceCallbacks::pending() == 0; }},
        {"quit", [] { Application::quit(); }, [] { return !Application::quit_requested(); }},
        {"developer override", [] { DeveloperOverrides::mission_template = "Level_3"; },
         [] { return DeveloperOverrides::mission_template.empty(); }},
        {"log", [] { Log::line("something happened"); }, [] { return Log::lines().empty(); }},
    };
    // Everything is made dirty before the single reset, and the checks follow in a second loop, so
    // one reset has to clear all of it.
    for (const Case& c : cases)
        c.dirty();
    // Moves the generator on, so the comparison below holds only if the reset seeds it again as
    // Random::seed(0) does.
    Random::value();
    EngineContext::reset();
    for (const Case& c : cases)
        EXPECT_TRUE(c.fresh()) << c.what;
    EXPECT_EQ(Random::value(), first_draw) << "random generator";
    EXPECT_FALSE(Runtime::phase_hook_names().empty()) << "the frame hooks stay";
}

} // namespace
} // namespace veltrane
