// The test program is the application here: it builds the engine context and gives it the game's
// scene finishers, scene list and layers before any test runs.
#include "engine/EngineContext.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/SceneSettings.h"
#include "game/state/SceneFinishers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        context_ = std::make_unique<veltrane::EngineContext>();
        veltrane::set_scene_finishers(veltrane::game_scene_finishers());
        std::string error;
        ASSERT_TRUE(veltrane::use_scene_settings(veltrane::default_content_folder(), error))
            << error;
    }
    void TearDown() override { context_.reset(); }

private:
    std::unique_ptr<veltrane::EngineContext> context_;
};

[[maybe_unused]] ::testing::Environment* const engine_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace
