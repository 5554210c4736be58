/*
 * Loads scenes from content folders through the runtime and checks which folder is used, how a
 * scene name becomes a file, and how bad files are refused. The fixture points at a small test
 * folder; the first test switches to the default one. A load either replaces the active scene
 * completely or leaves it as it was, with the reason both returned and logged. Scenes may also be
 * built on another scene, adding overrides to its objects.
 */
#include "engine/data/ContentFolder.h"

#include "tests/engine/data/DataFixture.h"
#include "tests/support/Probe.h"

namespace veltrane::test {
namespace {

using ContentScenes = DataFixture;

TEST_F(ContentScenes, TheRealSplashSceneLoadsThroughTheRuntime) {
    // Without an argument this leaves the fixture's test folder for the default one. The fixture's
    // TearDown makes the same call, so later tests are not affected by the choice.
    use_content_folder();
    EXPECT_EQ(content_folder(), default_content_folder());
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("Splash", &error)) << error;
    Scene* s = Runtime::active_scene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Splash");
    EXPECT_EQ(s->build_index(), 0);
    EXPECT_TRUE(s->is_live());
    SceneObject* title = Runtime::find_path("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->active_in_hierarchy());
}

TEST(ContentFolderChoice, AGivenFolderWinsAndOnlyRealContentFoldersPass) {
    const std::filesystem::path found = default_content_folder();
    EXPECT_TRUE(looks_like_content_folder(found)) << found;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "veltrane-content-choice";
    // A leftover from an interrupted run could already hold templates/ and spoil the first check
    // below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    EXPECT_FALSE(looks_like_content_folder(dir)) << "no templates/";
    std::filesystem::create_directories(dir / "templates");
    EXPECT_TRUE(looks_like_content_folder(dir));
    EXPECT_FALSE(looks_like_content_folder(""));
    set_default_content_folder(dir);
    EXPECT_EQ(default_content_folder(), dir);
    // An empty path withdraws the choice, and the lookup gives the folder found at the start
    // again. Without this step later tests would keep using the temporary folder, which is deleted
    // below.
    set_default_content_folder({});
    EXPECT_EQ(default_content_folder(), found);
    std::filesystem::remove_all(dir);
}

TEST_F(ContentScenes, NamesMapToTheirFolders) {
    EXPECT_EQ(scene_file_label("Splash"), "scenes/Splash.json");
    EXPECT_EQ(scene_file_label("Menu Scene"), "scenes/Menu Scene.json");
    EXPECT_EQ(scene_file_label("MyLevelsairport"), "scenes/MyLevelsairport.json");
    // Names in the build list map to scenes/, other names to dev/. An empty label means the name
    // is refused: a scene name may not contain a slash at all, although template names such as
    // "characters/civilian" may.
    EXPECT_EQ(scene_file_label("gallery"), "dev/gallery.json");
    EXPECT_EQ(scene_file_label("../scenes/Splash"), "");
    EXPECT_EQ(scene_file_label("sub/range"), "");

    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("range", &error)) << error;
    EXPECT_EQ(Runtime::active_scene()->build_index(), -1);
    SceneObject* civilian = Runtime::find_path("Range/civilian");
    ASSERT_NE(civilian, nullptr) << "a placed template has no (Clone)";
    EXPECT_EQ(civilian->transform().position(), Vec3(0, 0, 25));
}

TEST_F(ContentScenes, ASceneThatCannotBeReadIsNeverStarted) {
    struct Row {
        const char* name;
        const char* error;
    };
    // The rows fail at different stages: a file that is read but has a reference leading nowhere,
    // a missing file for a build-list name, a missing file for another name, and a name refused
    // before any file is looked for.
    const Row rows[] = {
        {"MyLevels", "scenes/MyLevels.json: /objects/0/components/0/target: no object at path "
                     "\"Canvas Of Panels/FailPanel\""},
        {"Menu Scene", "scenes/Menu Scene.json: no such file"},
        {"nothing", "dev/nothing.json: no such file"},
        {"../scenes/MyLevels", "scene name \"../scenes/MyLevels\" is not allowed"},
    };
    // Stands in the fixture's "Test" scene, so finding it at the end shows that the refused loads
    // did not clear or rebuild that scene.
    Runtime::create_object("Still here");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Log::clear();
        std::string error;
        EXPECT_FALSE(Runtime::load_scene_now(r.name, &error));
        EXPECT_EQ(error, r.error);
        EXPECT_TRUE(Log::contains(r.error));
        EXPECT_EQ(Runtime::active_scene()->name(), "Test");
    }
    // A switch requested by game code fails the same way at the end of the frame.
    EXPECT_TRUE(Runtime::load_scene("MyLevels"));
    // The request above returns true because "MyLevels" is in the build list; the broken reference
    // only comes to light when the switch is carried out.
    frames(1);
    EXPECT_EQ(Runtime::active_scene()->name(), "Test");
    EXPECT_NE(Runtime::find("Still here"), nullptr);
    EXPECT_TRUE(journal().empty()) << "no component of the refused file ever woke";
}

TEST_F(ContentScenes, ASceneBuiltOnAnotherIsItsObjectsWithTheChanges) {
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("on_on_range", &error)) << error;
    SceneObject* civilian = Runtime::find_path("Range/civilian");
    ASSERT_NE(civilian, nullptr);
    // In "range" itself the civilian stands at (0, 0, 25), as checked above; the change moves x to
    // 4 and leaves the rest.
    EXPECT_EQ(civilian->transform().position(), Vec3(4, 0, 25));
    SceneObject* marker = Runtime::find_path("Range/Second Marker");
    ASSERT_NE(marker, nullptr);
    // A reference written in the scene on top resolves among the base scene's objects.
    EXPECT_EQ(marker->get_component<Probe>()->target.get(), civilian);
    EXPECT_EQ(Runtime::active_scene()->roots().size(), 1u);
}

TEST_F(ContentScenes, ABaseThatCannotBeUsedRefusesTheScene) {
    struct Row {
        const char* name;
        const char* error;
    };
    // The message names the file where the problem was met, which need not be the one asked for:
    // loading loop_a reports loop_b. In the place part "~1" stands for a slash inside a key, as
    // JSON Pointer writes it, so "Range~1nobody" is the override key "Range/nobody".
    const Row rows[] = {
        {"on_nowhere",
         "dev/on_nowhere.json: /base: no scene file \"dev/nowhere.json\" can be read"},
        {"on_itself", "dev/on_itself.json: /base: a scene cannot be built on itself"},
        {"loop_a", "dev/loop_b.json: /base: scenes built on other scenes nest too deep"},
        {"on_range_bad_path", "dev/on_range_bad_path.json: /overrides/Range~1nobody: no object at "
                              "path \"Range/nobody\" in scene \"dev/range.json\""},
        {"on_range_with_objects", "dev/on_range_with_objects.json: /objects: unknown key "
                                  "\"objects\" (a scene built on another has base, overrides)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        EXPECT_FALSE(Runtime::load_scene_now(r.name, &error));
        EXPECT_EQ(error, r.error);
    }
}

} // namespace
} // namespace veltrane::test
