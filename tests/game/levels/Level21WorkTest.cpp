// The plotters' table: who turns nervous when one of them is gone, and the bystanders who run.
#include "game/levels/Level21Work.h"

#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace veltrane::test {
namespace {

// Builds the three plotters, two bystanders and their hidden path, then fires DoAnimation by hand
// after removing whoever the case calls for.
class Level21WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        build();
    }

    // A fresh table; a case may build another beside the first.
    void build() {
        // Every pointer below is overwritten, so after a second call the tests work on the new
        // table while the earlier one stays in the scene.
        script = Runtime::create_object("script_obj")->add_component<Level21Work>();
        plotters = {person("Fat"), person("Black"), person("Blue")};
        script->Fat = ref(plotters[0]);
        script->Black = ref(plotters[1]);
        script->Blue = ref(plotters[2]);
        path = Runtime::create_object("Path For Bystanders");
        // Hidden at first, so an active path later shows that the script revealed it.
        path->set_active(false);
        way_out = Runtime::create_object("Way Out", path);
        way_out->transform().set_position({20, 0, 0});
        for (SceneObject*& b : bystanders) {
            b = person("Bystander");
            b->get_component<Behaviour_AI>()->points = {ref(way_out)};
        }
        script->Ch1 = ref(bystanders[0]);
        script->Ch2 = ref(bystanders[1]);
        script->PathFor1Ch = ref(path);
        // One frame passes so that the new components are running before a test calls the script.
        frames(1);
    }

    Level21Work* script = nullptr;
    std::array<SceneObject*, 3> plotters{};
    std::array<SceneObject*, 2> bystanders{};
    SceneObject* path = nullptr;
    SceneObject* way_out = nullptr;
};

TEST_F(Level21WorkTest, WithNobodyGoneTheEventChangesNothing) {
    script->DoAnimation();
    for (SceneObject* p : plotters)
        EXPECT_FALSE(param(p, "Nervous"));
    for (SceneObject* b : bystanders) {
        EXPECT_FALSE(param(b, "Run"));
        EXPECT_FALSE(b->get_component<Behaviour_AI>()->run);
    }
    EXPECT_FALSE(path->active_self());
}

TEST_F(Level21WorkTest, TheOthersTurnNervousAndTheBystandersRunAlongTheirPath) {
    // Takes each plotter away in turn on a fresh table. With gone at 1, Black is removed, and Fat
    // and Blue must both turn nervous.
    for (size_t gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        build();
        Runtime::destroy(plotters[gone]);
        // The removal gets a frame to take effect before the script looks at who is left.
        frames(1);
        script->DoAnimation();
        for (size_t i = 0; i < 3; ++i) {
            // The removed plotter's pointer is no longer valid and must not be read.
            if (i == gone) continue;
            EXPECT_TRUE(param(plotters[i], "Nervous"));
        }
        for (SceneObject* b : bystanders) {
            EXPECT_TRUE(param(b, "Run"));
            EXPECT_TRUE(b->get_component<Behaviour_AI>()->run);
        }
        EXPECT_TRUE(path->active_self());
    }
}

// Only Black and the first bystander remain. The second bystander's reference is dead by the time
// of the call, and the first must still run.
TEST_F(Level21WorkTest, WithTwoGoneTheLastOneIsNervousAndMissingBystandersAreSkipped) {
    Runtime::destroy(plotters[0]);
    Runtime::destroy(plotters[2]);
    Runtime::destroy(bystanders[1]);
    frames(1);
    script->DoAnimation();
    EXPECT_TRUE(param(plotters[1], "Nervous"));
    EXPECT_TRUE(param(bystanders[0], "Run"));
}

} // namespace
} // namespace veltrane::test
