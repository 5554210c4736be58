/*
 * Checks how a loading bar follows a scene load, first through the pure step and text functions,
 * then as a routine running on a host, and last inside three screens that use it. The routine
 * moves the bar toward the load's progress, writes the percentage, and finishes by gliding or
 * jumping to full once the load is ready. The style also says whether the new scene is held back
 * until the full bar has rested. Tests feed it a hand-made load whose progress they set between
 * frames, or let the runtime build a scene.
 */
#include "game/menus/LoadingBarRoutine.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/NewSplashScript.h"
#include "game/menus/_loading_screen.h"
#include "game/shop/MyLevelSelection.h"
#include "tests/game/menus/MenusFixture.h"

#include <functional>

namespace veltrane::test {
namespace {

// Fill and target are fractions of a full bar and dt is in seconds; a bar moves at most one full
// length per second.
struct StepCase {
    float fill, target, dt, expected;
};

// The limit holds in both directions: from 0.6 toward 0.3 in 0.1 s the bar falls to 0.5, while
// from 0.2 toward 0.25 the remaining 0.05 is less than the allowed 0.1, so it stops exactly on the
// target.
TEST(LoadingBarStep, MovesTowardTheTargetByAtMostTheFrameTime) {
    for (const StepCase& c :
         {StepCase{0.2f, 0.45f, 0.1f, 0.3f},  // a long way behind: one frame's worth
          StepCase{0.2f, 0.25f, 0.1f, 0.25f}, // close: lands on it, no overshoot
          StepCase{0.95f, 1.0f, 0.1f, 1.0f},
          StepCase{0.6f, 0.3f, 0.1f, 0.5f}, // a bar ahead of the load comes back
          StepCase{0.4f, 0.9f, 0.0f, 0.4f}})
        EXPECT_NEAR(LoadingBarRoutine::step(c.fill, c.target, c.dt), c.expected, 1e-6f)
            << c.fill << " toward " << c.target << " in " << c.dt << " s";
}

TEST(LoadingBarText, WholePercentWithASpaceWhileLoadingAndWithoutWhenFinishing) {
    struct TextCase {
        float fill;
        const char* loading;
        const char* finishing;
    };
    for (const TextCase& c :
         {TextCase{0.3f, "30 %", "30%"}, TextCase{0.0f, "0 %", "0%"},
          TextCase{0.456f, "46 %", "46%"}, TextCase{0.994f, "99 %", "99%"},
          TextCase{1.0f, "100 %", "100%"}, TextCase{0.2f + 1.0f / 60.0f, "22 %", "22%"}}) {
        EXPECT_EQ(LoadingBarRoutine::loading_text(c.fill), c.loading) << c.fill;
        EXPECT_EQ(LoadingBarRoutine::finishing_text(c.fill), c.finishing) << c.fill;
    }
}

// A bar and its percentage on a screen, and a host for the routine.
class LoadingBar : public MenusFixture {
protected:
    // The bar starts at 0.2 rather than empty, so a routine that restarted it from zero would
    // show. The load is new on every setup because progress, is_done and allow_activation are
    // changed by the tests.
    void SetUp() override {
        MenusFixture::SetUp();
        bar = Runtime::create_object("Bar")->add_component<Image>();
        text = Runtime::create_object("Percentage")->add_component<Text>();
        host = Runtime::create_object("Host")->add_component<Quiet>();
        bar->fill_amount = 0.2f;
        load = std::make_shared<AsyncOperation>();
    }
    // Gives the next case of a loop a new runtime, bar and load; the old routine goes away with
    // its scene.
    void start_over() {
        TearDown();
        SetUp();
    }
    // The host must be alive and active for the routine to advance. The bar and text go in as
    // references, so their destruction can be noticed while it runs.
    void follow(LoadingBarRoutine::Style style) {
        host->start_routine("_change_scene",
                            LoadingBarRoutine::follow(load, ref(bar), ref(text), style));
    }

    Image* bar = nullptr;
    Text* text = nullptr;
    Quiet* host = nullptr;
    std::shared_ptr<AsyncOperation> load = std::make_shared<AsyncOperation>();
};

// With the time scale at zero, movement can only come from real time. Three frames of 0.1 s take
// the bar from 0.2 to 0.3, 0.4 and then 0.45, where the load's progress stops it.
TEST_F(LoadingBar, FollowsTheLoadByTheFramesRealDurationEvenWhenTheGameIsStopped) {
    Time::time_scale = 0;
    load->progress = 0.45f;
    follow({});
    // The first step runs at once, with the duration of the frame it was started in (none yet).
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.2f);
    EXPECT_EQ(text->text, "20 %");
    Runtime::frame(0.1f);
    EXPECT_NEAR(bar->fill_amount, 0.3f, 1e-6f);
    EXPECT_EQ(text->text, "30 %");
    Runtime::frame(0.1f);
    Runtime::frame(0.1f);
    EXPECT_NEAR(bar->fill_amount, 0.45f, 1e-6f) << "never past the progress";
    EXPECT_EQ(text->text, "45 %");
}

// Bar and progress both stand at 0.5, so nothing moves until the load is done. Gliding then adds
// 0.25 per frame and needs two frames, while jumping fills the bar in the first.
TEST_F(LoadingBar, FinishesByGlidingOrByJumping) {
    struct FinishCase {
        LoadingBarRoutine::Finish finish;
        std::vector<std::string> texts; // after each 0.25 s frame once the load is done
    };
    for (const FinishCase& c :
         {FinishCase{LoadingBarRoutine::Finish::Glide, {"75%", "100%", "100%"}},
          FinishCase{LoadingBarRoutine::Finish::Jump, {"100%", "100%", "100%"}}}) {
        start_over();
        bar->fill_amount = 0.5f;
        load->progress = 0.5f;
        // The style's three values are whether the load is held, how the bar finishes, and how
        // many seconds a full bar rests.
        follow({false, c.finish, 0.5});
        load->is_done = true;
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            Runtime::frame(0.25f);
            seen.push_back(text->text);
        }
        EXPECT_EQ(seen, c.texts);
        EXPECT_FLOAT_EQ(bar->fill_amount, 1.0f);
    }
}

// A held load stops at 0.9 and waits for allow_activation, so the routine has to treat 0.9 as
// ready. The rest is measured in real time; under this time scale a rest in game time would hardly
// pass.
TEST_F(LoadingBar, AHeldLoadIsLetInOnlyAfterTheFullBarHasRested) {
    for (double wait : {0.5, 0.05}) {
        start_over();
        Time::time_scale = 0.000001f; // a load started from a nearly stopped result screen
        bar->fill_amount = 0.8f;
        follow({true, LoadingBarRoutine::Finish::Glide, wait});
        EXPECT_FALSE(load->allow_activation) << "held from the start";
        load->progress = 0.9f; // as far as a held load goes on its own: ready
        Runtime::frame(0.1f);
        // One frame of 0.1 s takes the bar from 0.8 to 0.9, and the missing space in the text
        // shows that the finishing phase wrote it.
        EXPECT_EQ(text->text, "90%") << "finishing at once, no more loading steps";
        double full_at = -1;
        // The three-second limit keeps the loop from running forever; if it were reached, the
        // measured rest would break the upper bound below.
        while (!load->allow_activation && Time::unscaled_time < 3) {
            Runtime::frame(0.01f);
            if (full_at < 0 && text->text == "100%") full_at = Time::unscaled_time;
        }
        ASSERT_GE(full_at, 0);
        // The rest begins in the frame after the bar filled and ends in the first frame past it.
        const double rested = Time::unscaled_time - full_at;
        EXPECT_GE(rested, wait - 1e-6) << "rest of " << wait << " s";
        // The margin is three and a half frames of 0.01 s, so a wait of 0.05 s must end between
        // 0.05 and 0.085 s.
        EXPECT_LE(rested, wait + 0.035) << "rest of " << wait << " s";
    }
}

// Without a bar the routine keeps the fill itself, starting from zero: half a second gives 50 %,
// and another quarter while finishing gives 75%.
TEST_F(LoadingBar, AMissingBarOrTextLeavesOnlyItsOwnWritesUndone) {
    host->start_routine("_change_scene",
                        LoadingBarRoutine::follow(load, Ref<Image>(), ref(text), {}));
    load->progress = 0.9f;
    Runtime::frame(0.5f);
    EXPECT_EQ(text->text, "50 %") << "the bar's course is kept without the bar";
    load->is_done = true;
    Runtime::frame(0.25f);
    EXPECT_EQ(text->text, "75%");
    // Destroying the text's object in mid-course makes the reference go stale while the routine is
    // still running, and the frames that follow must get by without it.
    Runtime::destroy(&text->object());
    Runtime::frame(0.25f);
    Runtime::frame(0.25f);
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.2f) << "the unrelated bar was not touched";
}

// The three screens of the family, on the real runtime.
TEST_F(LoadingBar, TheLoadingScreenHoldsTheNewSceneUntilItsBarHasFinished) {
    auto* screen = Runtime::create_object("Loading")->add_component<_loading_screen>();
    EXPECT_EQ(_loading_screen::instance.get(), screen);
    screen->_scene_index = 1;
    screen->_loading_bar = ref(bar);
    screen->_loading_percentage = ref(text);
    bar->fill_amount = 0;
    frames(1);
    ASSERT_TRUE(Runtime::call(*screen, "_start_loading"));
    // 0.9 at 1 per second, 0.1 more to finish, then half a second full.
    run_for(1.45);
    EXPECT_EQ(scene_name(), "Test");
    EXPECT_EQ(text->text, "100%");
    // The new scene is already built at this point although the old one is still active: holding
    // delays the switch, not the building.
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].name, "Menu Scene");
    run_for(0.2);
    EXPECT_EQ(scene_name(), "Menu Scene");
}

// These two screens do not hold their load, so the scene changes long before a bar could have
// filled at one length per second.
TEST_F(LoadingBar, TheOtherTwoLetTheSceneInAsSoonAsItIsLoaded) {
    struct Case {
        const char* scene;
        // The index field belongs to each screen class, so every case sets its own and returns the
        // common base, which is enough for the call by name.
        std::function<Behaviour*(SceneObject&)> make;
    };
    const Case cases[] = {{"MyLevelsairport",
                           [](SceneObject& o) -> Behaviour* {
                               auto* s = o.add_component<NewSplashScript>();
                               s->_scene_index = 3;
                               return s;
                           }},
                          {"MyLevels", [](SceneObject& o) -> Behaviour* {
                               auto* s = o.add_component<MyLevelSelection>();
                               s->_scene_index = 2;
                               return s;
                           }}};
    for (const Case& c : cases) {
        start_over();
        Behaviour* screen = c.make(*Runtime::create_object("Screen"));
        frames(1);
        ASSERT_TRUE(Runtime::call(*screen, "_start_loading"));
        frames(1);
        EXPECT_EQ(scene_name(), "Test") << "built at the end of the first frame";
        frames(1);
        EXPECT_EQ(scene_name(), c.scene);
    }
}

// A scene that cannot load keeps the screen; its bar then shows each screen's own finish.
TEST_F(LoadingBar, WhenTheLoadEndsTheSplashJumpsToFullAndTheSelectionGlides) {
    fail_builds = true;
    auto* splash = Runtime::create_object("Splash")->add_component<NewSplashScript>();
    auto* selection = Runtime::create_object("Selection")->add_component<MyLevelSelection>();
    Image* selection_bar = Runtime::create_object("Selection bar")->add_component<Image>();
    Text* selection_text = Runtime::create_object("Selection text")->add_component<Text>();
    splash->_loading_bar = ref(bar);
    splash->_loading_percentage = ref(text);
    selection->_loading_bar = ref(selection_bar);
    selection->_loading_percentage = ref(selection_text);
    bar->fill_amount = 0;
    selection_bar->fill_amount = 0;
    frames(1);
    Runtime::call(*splash, "_start_loading");
    Runtime::call(*selection, "_start_loading");
    Runtime::frame(0.1f); // both loads fail at the end of this frame
    Runtime::frame(0.1f);
    EXPECT_FLOAT_EQ(bar->fill_amount, 1.0f);
    EXPECT_EQ(text->text, "100%");
    // One finishing frame of 0.1 s moves the gliding bar by 0.1, while the other bar is already
    // full after the same frame.
    EXPECT_NEAR(selection_bar->fill_amount, 0.1f, 1e-6f);
    EXPECT_EQ(selection_text->text, "10%");
    EXPECT_EQ(scene_name(), "Test");
}

} // namespace
} // namespace veltrane::test
