// The scene list and layers the game gives the engine: what a sound file sets, and how a damaged
// one is named and leaves nothing of itself behind.
#include "engine/data/SceneSettings.h"

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace veltrane;

namespace {

// The scene list and the layer names are reached through static calls, so what one test installs
// would still stand in the next. Putting the default folder back after each test keeps a replaced
// or emptied list from leaking onward.
class SceneSettingsTest : public ::testing::Test {
protected:
    // The rest of the tests play the game's own list.
    void TearDown() override {
        std::string error;
        ASSERT_TRUE(use_scene_settings(default_content_folder(), error)) << error;
    }
};

} // namespace

TEST_F(SceneSettingsTest, ASoundFileGivesTheBuildListAndTheGameLayers) {
    std::string error;
    ASSERT_TRUE(use_scene_settings_text(
        R"({"scenes": ["Start", "Street"], "layers": {"Rifle View": 8}, "note": "x"})", "s.json",
        error))
        << error;
    EXPECT_EQ(Runtime::build_list(), (std::vector<std::string>{"Start", "Street"}));
    EXPECT_EQ(layer_from_name("Rifle View"), 8);
    EXPECT_EQ(layer_from_name("GunView"), -1); // the game's earlier layers are gone
    EXPECT_EQ(layer_from_name("Ignore Raycast"), layers::IgnoreRaycast);
    // Indices count from zero, so 1 is "Street", the last entry of this two-scene list. A name
    // outside the list is refused.
    EXPECT_TRUE(Runtime::load_scene(1));
    EXPECT_FALSE(Runtime::load_scene("Menu Scene"));
}

TEST_F(SceneSettingsTest, ADamagedFileIsNamedWithThePlaceAndGivesNothing) {
    // A null message marks text that is not complete JSON, where only the start of the error is
    // compared. The other rows pin the whole message, including the path to the offending value.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scenes": ["A"], "layer": {}})",
         "s.json: /layer: unknown key (expected scenes, layers or note)"},
        {R"({"layers": {}})", "s.json: the scene list \"scenes\" is missing"},
        {R"({"scenes": []})",
         "s.json: /scenes: expected a list of scene names, the first one played at start"},
        {R"({"scenes": ["A", 3]})", "s.json: /scenes/1: expected a scene name as a string"},
        {R"({"scenes": ["A", "../B"]})",
         "s.json: /scenes/1: \"../B\" cannot be the name of a scene file"},
        {R"({"scenes": ["A", "B", "A"]})", "s.json: /scenes/2: \"A\" is listed twice"},
        {R"({"scenes": ["A"], "layers": {"UI": 9}})",
         "s.json: /layers/UI: \"UI\" is one of the engine's own layers"},
        {R"({"scenes": ["A"], "layers": {"Rifle": 2}})",
         "s.json: /layers/Rifle: layer 2 is the engine's \"Ignore Raycast\""},
        {R"({"scenes": ["A"], "layers": {"Rifle": 32}})",
         "s.json: /layers/Rifle: expected a layer number from 0 to 31"},
        {R"({"scenes": ["A"], "layers": {"Rifle": 8, "Scope": 8}})",
         "s.json: /layers/Scope: layer 8 is \"Rifle\" already"},
        {R"({"scenes": ["A"], "scenes": ["B"]})",
         "s.json: /scenes: key \"scenes\" is written twice"},
        {R"({"scenes": ["A"])", nullptr},
    };
    // Nothing is reset between the cases, so each one starts from what the refusal before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(use_scene_settings_text(c.text, "s.json", error));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the error begins with that prefix.
        if (c.message)
            EXPECT_EQ(error, c.message);
        else
            EXPECT_EQ(error.rfind("s.json: line ", 0), 0u) << error;
        EXPECT_TRUE(Runtime::build_list().empty());
        EXPECT_EQ(layer_from_name("GunView"), -1);
    }
}

TEST_F(SceneSettingsTest, AListedSceneNeedsItsFile) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("veltrane-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "settings");
    std::filesystem::create_directories(dir / "scenes");
    // The first listed scene gets a file and the second does not, so the error must point at index
    // 1.
    std::ofstream(dir / "scenes" / "Start.json") << "{}";
    std::ofstream(dir / "settings" / "scenes.json") << R"({"scenes": ["Start", "Street"]})";
    std::string error;
    EXPECT_FALSE(use_scene_settings(dir, error));
    EXPECT_EQ(error, "settings/scenes.json: /scenes/1: no file scenes/Street.json");
    EXPECT_TRUE(Runtime::build_list().empty());
    // With the settings file gone the same call must fail for another reason, and the exact
    // comparison shows that the old error text was replaced, not added to. These are EXPECT
    // checks, so a failure still reaches the folder's removal below.
    std::filesystem::remove(dir / "settings" / "scenes.json");
    EXPECT_FALSE(use_scene_settings(dir, error));
    EXPECT_EQ(error, "settings/scenes.json: no such file");
    std::filesystem::remove_all(dir);
}
