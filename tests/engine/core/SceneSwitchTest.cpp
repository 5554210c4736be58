/*
 * Tests how the runtime swaps scenes, using a builder that makes scenes in memory instead of
 * reading files. The fixture installs the builder, which counts its calls and refuses the name
 * "Broken". Tests then request scenes by name or build index, step frames, and compare the active
 * scene with the journal that each scene's Probe writes. A plain request only takes effect when
 * the frame ends, while load_scene_now switches at once.
 */
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using Strings = std::vector<std::string>;

namespace {

class SceneSwitch : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Each scene has one object named after it with a Probe labelled after it.
        Runtime::set_scene_builder([this](std::string_view name, Scene& scene, std::string& error) {
            ++builds;
            if (name == "Broken") {
                error = "broken on purpose";
                return false;
            }
            auto o = std::make_unique<SceneObject>(std::string(name));
            o->add_component<Probe>()->label = std::string(name);
            scene.add_root(std::move(o));
            return true;
        });
    }
    void TearDown() override {
        // The builder captures this fixture, so it is removed before the fixture goes away.
        Runtime::set_scene_builder(nullptr);
        RuntimeFixture::TearDown();
    }
    // Counts builder calls, refused ones included, so a test can tell a held scene from one that
    // is built again.
    int builds = 0;
};

} // namespace

TEST_F(SceneSwitch, HappensAtTheEndOfTheFrameAndTheLastRequestWins) {
    Runtime::load_scene_now("Splash");
    Ref<SceneObject> splash = ref(find("Splash"));
    // Lets Splash get its start call out of the way, so that the journal cleared next records just
    // one ordinary frame and the switch.
    frames(1);
    journal().clear();
    Probe* p = find("Splash")->get_component<Probe>();
    p->on_update = [](Probe&) {
        Runtime::load_scene("MyLevels");
        Runtime::load_scene(1);
    };
    frames(1);
    EXPECT_EQ(Runtime::active_scene()->name(), "Menu Scene");
    EXPECT_EQ(Runtime::active_scene()->build_index(), 1);
    EXPECT_FALSE(splash);
    // The old scene finishes its whole frame and is torn down before the new one wakes. Start is
    // missing here because it waits for the new scene's first frame.
    EXPECT_EQ(entries(), (Strings{"Splash.fixed", "Splash.update", "Splash.late", "Splash.gui",
                                  "Splash.disable", "Splash.destroy", "Menu Scene.awake",
                                  "Menu Scene.enable"}));
    frames(1);
    EXPECT_EQ(entries("Menu Scene.start").size(), 1u);
}

TEST_F(SceneSwitch, OnlyBuildListNamesCanBeLoadedByTheGame) {
    EXPECT_FALSE(Runtime::load_scene("gallery"));
    EXPECT_FALSE(Runtime::load_scene(7));
    // A refused request must leave nothing queued, or the next frame would still switch.
    EXPECT_FALSE(Runtime::scene_switch_pending());
    Runtime::load_any_scene("gallery"); // developer flags and scenarios may
    frames(1);
    EXPECT_EQ(Runtime::active_scene()->name(), "gallery");
    // Scenes outside the build list have index -1.
    EXPECT_EQ(Runtime::active_scene()->build_index(), -1);
}

TEST_F(SceneSwitch, AFailedLoadKeepsTheCurrentSceneAndSaysWhy) {
    Runtime::load_scene_now("Splash");
    Runtime::load_any_scene("Broken");
    frames(1);
    EXPECT_EQ(Runtime::active_scene()->name(), "Splash");
    EXPECT_TRUE(Log::contains("broken on purpose"));
}

TEST_F(SceneSwitch, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Runtime::load_scene_now("Splash");
    auto op = Runtime::load_scene_async(3);
    // Set before any frame runs, since the load would otherwise be free to activate at the end of
    // the first one.
    op->allow_activation = false;
    EXPECT_EQ(op->progress, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->is_done);
    EXPECT_EQ(Runtime::active_scene()->name(), "Splash");
    // One build is Splash and the other is the held scene.
    EXPECT_EQ(builds, 2) << "built once, then held";
    op->allow_activation = true;
    frames(1);
    EXPECT_TRUE(op->is_done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Runtime::active_scene()->name(), "MyLevelsairport");
}

TEST_F(SceneSwitch, TimeScaleAndTimeSurviveASwitch) {
    Runtime::load_scene_now("Splash");
    Time::time_scale = 0.3f;
    frames(10);
    double t = Time::time;
    Runtime::load_scene(2);
    frames(1);
    EXPECT_FLOAT_EQ(Time::time_scale, 0.3f);
    EXPECT_GT(Time::time, t);
}
