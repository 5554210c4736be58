/*
 * Runs ContentCheck::run on mission tables made up in the temp directory and compares the problems
 * it returns with the expected texts. A case registers a level template from JSON text, writes a
 * mission file that names that level into a subfolder such as campaign, and hands the table's root
 * to the check. The content folder is set before the template is loaded, and the mission file must
 * be closed before the check reads it. Afterwards the table is deleted and the scene builder is
 * reset, because the builder is shared by the whole process.
 */
#include "app/headless/ContentCheck.h"

#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace veltrane;

namespace {

// A one-mission table whose level is a fixture: the stand point 2 m up looking along +z, the
// guard (a target of the character kit) 20 m ahead, and whatever else the case puts there.
struct LevelCase {
    // Shown when a case fails, and also the end of the case's folder name.
    const char* name;
    const char* markers; // the level's first children
    // Pasted between the braces of "overrides", so it holds bare key and value pairs. Empty text
    // gives {}, the template's guard unchanged.
    const char* guard;   // the guard's overrides
    // Follows the guard inside the children array, so text that is not empty must begin with a
    // comma.
    const char* scenery; // more children
    // Pasted after the last fixed key of the mission file, so it too begins with a comma when it
    // is not empty.
    const char* mission; // more keys of the mission file
    // The whole expected list in the order the check reports it; an empty list means the level
    // passes.
    std::vector<std::string> problems;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of a dump
// of the struct's bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// The order matters, because the check knows the markers by child index: 0 is the briefing start,
// 1 the look-at point and 2 the stand point. There is no comma at the end, since level_json puts
// one before the guard.
constexpr const char* all_markers =
    R"({"name": "Briefing Start", "transform": {"position": [4, 6, -6]}},
       {"name": "Briefing Look", "transform": {"position": [0, 1, 20]}},
       {"name": "Stand Point", "transform": {"position": [0, 2, 0]}})";
// Stands halfway between the stand point and the guard. Centred on its position it covers x -3 to
// 3 and height -1 to 4, so the straight line from 2 m up at z 0 to the guard at z 20 runs into it.
constexpr const char* wall =
    R"(, {"name": "Wall", "transform": {"position": [0, 1.5, 10]},
          "components": [{"type": "BoxCollider", "size": [6, 5, 0.4]}]})";
// The same wall, gone 5 s after the level is placed.
constexpr const char* falling_wall =
    R"(, {"name": "Wall", "transform": {"position": [0, 1.5, 10]},
          "components": [{"type": "BoxCollider", "size": [6, 5, 0.4]},
                         {"type": "Destroyer", "isDestructable": true, "DestroyAfter": 5, "main": "Wall"}]})";

// Puts the markers first, then the guard, then the scenery. With all three markers the guard is
// child 3; with fewer it moves up into a marker's index.
std::string level_json(const LevelCase& c) {
    return std::string(
               R"({"name": "CheckFixture", "components": [{"type": "mission_initial_work"}], "children": [)") +
           c.markers +
           R"(, {"template": "characters/target", "name": "Guard", "transform": {"position": [0, 0, 20]},
                 "overrides": {)" +
           c.guard + "}}" + c.scenery + "]}";
}

class ContentCheckLevels : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        use_content_folder();
        // The process id keeps parallel test processes apart, and the problem count with the name
        // keeps the cases apart: the folder for BehindAWall ends in "1BehindAWall".
        table = std::filesystem::temp_directory_path() /
                ("veltrane-check-" + std::to_string(::getpid()) + "-" +
                 std::to_string(GetParam().problems.size()) + GetParam().name);
        // Process ids are reused, so a run that was killed may have left a folder of the same name
        // with an old mission file in it.
        std::filesystem::remove_all(table);
        std::filesystem::create_directories(table / "campaign");
    }
    // GoogleTest calls this even when an ASSERT has ended the test body early.
    void TearDown() override {
        std::filesystem::remove_all(table);
        Runtime::set_scene_builder(nullptr);
    }
    // Root of the mission table. The problems name files as missions/campaign/00.json, not by this
    // path.
    std::filesystem::path table;
};

TEST_P(ContentCheckLevels, NamesTheMissionFileTheLevelAndTheObjectOfEachProblem) {
    const LevelCase& c = GetParam();
    std::string error;
    // A fixture with broken JSON ends the case here with the loader's message, instead of showing
    // up later as a puzzling list of problems.
    ASSERT_NE(load_template_text(level_json(c), "CheckFixture", error), nullptr) << error;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the check opens it.
    std::ofstream(table / "campaign" / "00.json")
        << R"({"level": "CheckFixture", "objective": "o", "target": "t", "briefing": "b", "briefing_detail": "d")"
        << c.mission << "}";
    EXPECT_EQ(ContentCheck::run(table), c.problems);
}

// Start of the expected messages: the mission file, then its level. The last test has a local of
// the same name for its own level.
const std::string at = "missions/campaign/00.json: CheckFixture: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckLevels,
    ::testing::Values(
        LevelCase{"Clean", all_markers, "", "", R"(, "targets": 1)", {}},
        LevelCase{"BehindAWall",
                  all_markers,
                  "",
                  wall,
                  "",
                  {at + "target \"Guard\": head hidden behind \"Wall\" from the stand point"}},
        LevelCase{"WallGoneByTheTimeTheFileNames",
                  all_markers,
                  "",
                  falling_wall,
                  R"(, "visible_after": 3)",
                  {}},
        LevelCase{"WallStillThereAtTheStartOfPlay",
                  all_markers,
                  "",
                  falling_wall,
                  "",
                  {at + "target \"Guard\": head hidden behind \"Wall\" from the stand point"}},
        LevelCase{"OutsideTheLookLimits",
                  all_markers,
                  "",
                  "",
                  R"(, "look": [30, 70])",
                  {at + "target \"Guard\": head outside the look limits from the stand point at "
                        "the start of play "
                        "(yaw 0.00 in 30.00..70.00)"}},
        LevelCase{"ACounterWithoutADamageRecord",
                  all_markers,
                  "",
                  R"(, {"name": "Stray Counter", "components": [{"type": "DecreaseCounter"}]})",
                  "",
                  {at + "target \"Stray Counter\": no damage record on it or above it, so its "
                        "death is never counted"}},
        LevelCase{
            "FewerTargetsThanCounted",
            all_markers,
            "",
            "",
            R"(, "targets": 2)",
            {at + "1 target carries DecreaseCounter, fewer than the 2 the mission file counts"}},
        // The guard, placed next, takes the look-at point's place.
        LevelCase{"OnlyTheBriefingStart",
                  R"({"name": "Briefing Start", "transform": {"position": [4, 6, -6]}})",
                  "",
                  "",
                  "",
                  {at + "child 1 \"Guard\" is not a briefing look-at point: a marker is an empty "
                        "point, without components",
                   at + "no stand point (child 2 of the level)"}},
        LevelCase{"HeadInsideTheBody",
                  all_markers,
                  R"("Head": {"transform": {"position": [0, 1.2, 0]}})",
                  "",
                  "",
                  {at + "target \"Guard\": head \"Guard/Head\" lies inside the body collider of "
                        "\"Guard\", so a shot "
                        "there is a body shot"}}));

TEST(ContentCheck, ALevelTemplateThatCannotBeReadStopsTheCheckWithItsMessage) {
    use_content_folder();
    const auto table = std::filesystem::temp_directory_path() /
                       ("veltrane-check-" + std::to_string(::getpid()) + "-nolevel");
    // A second subfolder name shows that the message takes its "arcade" part from the table.
    std::filesystem::create_directories(table / "arcade");
    std::ofstream(table / "arcade" / "00.json")
        << R"({"level": "No Such Level", "objective": "o", "target": "t", "briefing": "b", "briefing_detail": "d"})";
    const std::vector<std::string> problems = ContentCheck::run(table);
    // Cleans up before the assertions, since this test has no fixture and a failed ASSERT would
    // return past any later clean-up.
    std::filesystem::remove_all(table);
    Runtime::set_scene_builder(nullptr);
    // Must be an ASSERT: problems[0] below needs an element to read.
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // loader's own wording after it open.
    EXPECT_EQ(problems[0].rfind(
                  "missions/arcade/00.json: No Such Level: the level template cannot be read: ", 0),
              0u)
        << problems[0];
}

// The getaway-car level: its passenger comes out only after a shot into the car, so the check
// shoots the object the file names before it waits.
TEST(ContentCheck, ShootsWhatTheFileNamesBeforeItAims) {
    struct Row {
        const char* mission; // more keys of the mission file
        std::vector<std::string> problems;
    };
    const std::string at = "missions/campaign/00.json: Level_17_new: ";
    // The guard starts inactive and only the shot at "Real Car" brings it out, so the second row,
    // with no shot, finds no head after 5 s. "Hidden Car" is behind the wall: the line from (0, 2,
    // 0) to (4, 1, 30) crosses z 25 at about x 3.3 and height 1.2, inside the wall's x 2 to 6 and
    // height -1 to 4.
    const Row rows[] = {
        {R"(, "shown_by_shot": "Real Car", "visible_after": 5)", {}},
        {R"(, "visible_after": 5)", {at + "target \"Guard\": head not in play after 5 s of play"}},
        {R"(, "shown_by_shot": "No Car", "visible_after": 5)",
         {at + "the object to shoot first \"No Car\" names nothing in the level"}},
        {R"(, "shown_by_shot": "Hidden Car", "visible_after": 5)",
         {at + "the object to shoot first \"Hidden Car\" is hidden from the stand point"}},
    };
    for (const Row& r : rows) {
        // The rows share the same assertion lines, so a failure needs the mission text to tell
        // which row it was.
        SCOPED_TRACE(r.mission);
        // Set again for each row, as the end of the loop body resets the scene builder and clears
        // the template library.
        use_content_folder();
        const auto table = std::filesystem::temp_directory_path() /
                           ("veltrane-check-" + std::to_string(::getpid()) + "-shot");
        std::filesystem::remove_all(table);
        std::filesystem::create_directories(table / "campaign");
        std::string error;
        // Named as the game's level, since the shot at "Real Car" wakes the script on that copy.
        // Built up in steps: one long concatenation trips a false bounds warning of the compiler.
        std::string level = R"({"name": "Level_17_new",
            "components": [{"type": "mission_initial_work"},
                           {"type": "Level17", "enabled": false, "Target1_2": "Guard"}],
            "children": [)";
        // Fills child indices 0 to 2 and ends without a comma, so the next piece starts with one.
        level += all_markers;
        level += R"(,
              {"template": "characters/target", "name": "Guard", "active": false, "transform": {"position": [0, 0, 20]}},
              {"name": "Real Car", "transform": {"position": [-4, 1, 15]},
               "components": [{"type": "BoxCollider", "size": [2, 1.4, 4]}]},
              {"name": "Hidden Car", "transform": {"position": [4, 1, 30]},
               "components": [{"type": "BoxCollider", "size": [2, 1.4, 4]}]},
              {"name": "Wall", "transform": {"position": [4, 1.5, 25]},
               "components": [{"type": "BoxCollider", "size": [4, 5, 0.4]}]}]})";
        ASSERT_NE(load_template_text(level, "Level_17_new", error), nullptr) << error;
        std::ofstream(table / "campaign" / "00.json")
            << R"({"level": "Level_17_new", "objective": "o", "target": "t", "briefing": "b", "briefing_detail": "d")"
            << r.mission << "}";
        EXPECT_EQ(ContentCheck::run(table), r.problems);
        std::filesystem::remove_all(table);
        Runtime::set_scene_builder(nullptr);
        // The game's own level of that name must not stay replaced for the tests after this one.
        TemplateLibrary::clear();
    }
}

} // namespace
