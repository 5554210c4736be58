// The mission table: what a damaged or misplaced value in a mission file says, and what the
// gameplay scene gets from the table.
#include "game/missions/MissionTable.h"

#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/CompleteMissionAnimatedScore.h"
#include "game/outcome/GameStat.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;

// Carries the five texts of an authored mission. Leaving one out is an error, as the first case of
// the mistake test shows with briefing_detail.
const std::string campaign_mission =
    R"({"level": "Level_1", "objective": "Go", "target": "Target: A", "briefing": "B", "briefing_detail": "D"})";
const std::string arcade_mission =
    R"({"level": "Arcade_1", "objective": "Go", "target": "Target: A", "briefing": "B", "briefing_detail": "D"})";
// A mission that is not authored gets by with an objective alone, and it may not name a level.
const std::string unwritten_mission = R"({"authored": false, "objective": "Later"})";

// A table of one mission per mode in a folder of its own, with some files replaced.
class MissionFiles : public RuntimeFixture {
protected:
    // The test's name keeps the folders of different tests apart. The same path can come back in a
    // later run, so whatever is left under it is removed before the test writes its own files.
    void SetUp() override {
        RuntimeFixture::SetUp();
        dir = fs::temp_directory_path() /
              ("veltrane-missions-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    // The override is process-wide and would outlive the test, pointing later scene loads at a
    // folder that has just been deleted, so it is cleared together with the folder.
    void TearDown() override {
        fs::remove_all(dir);
        DeveloperOverrides::mission_table_folder.clear();
        RuntimeFixture::TearDown();
    }
    // Starts from one file per mode and lays the given files over them, so a test names just what
    // differs. The call adds and overwrites but deletes nothing: files of an earlier call in the
    // same test stay in the folder.
    void write(std::map<std::string, std::string> files) {
        std::map<std::string, std::string> all{{"campaign/00.json", campaign_mission},
                                               {"arcade/00.json", arcade_mission},
                                               {"brave/00.json", unwritten_mission}};
        for (auto& [name, text] : files)
            all[name] = text;
        for (const auto& [name, text] : all) {
            // An empty text drops a default file from the set. It does not delete a copy that an
            // earlier call has already written.
            if (text.empty()) continue; // left out
            fs::create_directories((dir / name).parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the table is read.
            std::ofstream(dir / name) << text;
        }
    }
    // Reads the folder, expects a refusal and hands back its message. With null `counts` the
    // number of missions per mode is not checked, which lets the small tables here get as far as
    // the mistake under test.
    std::string refusal(const std::array<int, 3>* counts = nullptr) {
        std::string error;
        EXPECT_FALSE(MissionTable::read(dir, counts, error).has_value());
        return error;
    }
    fs::path dir;
};

TEST_F(MissionFiles, ASmallTableReadsEveryModeInOrder) {
    write({{"campaign/01.json", unwritten_mission},
           {"arcade/00.json", R"({"authored": false, "objective": "Later", "sky": "night"})"}});
    std::string error;
    auto table = MissionTable::read(dir, nullptr, error);
    ASSERT_TRUE(table) << error;
    // The arcade file is not authored, yet its sky is kept: optional keys are read from unwritten
    // missions too.
    EXPECT_EQ(table->find(arcade_mode, 0)->sky, SkyPreset::Night);
    ASSERT_EQ(table->missions(campaign_mode).size(), 2u);
    const MissionEntry& first = table->missions(campaign_mode)[0];
    EXPECT_EQ(first.level, "Level_1");
    // The name is built from the mode folder and the file name under "missions/", not from the
    // temporary folder, so messages read the same wherever the table lies.
    EXPECT_EQ(first.file, "missions/campaign/00.json");
    // The file sets neither the look angles nor the targets, so this and the next line pin the
    // defaults, -70 and -1.
    EXPECT_EQ(first.look_min, -70);
    EXPECT_EQ(first.targets, -1);
    EXPECT_FALSE(first.sky) << "the scene's own";
    EXPECT_FALSE(table->missions(campaign_mode)[1].authored);
    EXPECT_EQ(table->objectives(campaign_mode), (std::vector<std::string>{"Go", "Later"}));
    // An index one past the end and a mode that does not exist both give null instead of failing,
    // so callers have to test the pointer.
    EXPECT_EQ(table->find(arcade_mode, 1), nullptr);
    EXPECT_EQ(table->find(5, 0), nullptr);
}

TEST_F(MissionFiles, AMistakeIsNamedByFileAndPlace) {
    struct Case {
        const char* file;
        std::string text;
        std::string error;
    };
    // Each message is compared whole: the file, then the place as a path of keys, then the reason.
    // A syntax-level error has a line and column instead; in the 1e999 case the number starts at
    // the 51st character, counted from one. A mistake about the whole document, such as the array,
    // names the file alone. Changing a message's wording means changing its row here.
    const Case cases[] = {
        {"campaign/00.json",
         R"({"level": "Level_1", "objective": "Go", "target": "T", "briefing": "B"})",
         "missions/campaign/00.json: a mission needs \"briefing_detail\""},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "targets": "two"})",
         "missions/campaign/00.json: /targets: expected a number"},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "targets": 1.5})",
         "missions/campaign/00.json: /targets: expected a whole number"},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "targets": 1e999})",
         "missions/campaign/00.json: line 1, column 51: number out of range: 1e999"},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "colour": "red"})",
         "missions/campaign/00.json: /colour: unknown key \"colour\""},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "look": [30, -30]})",
         "missions/campaign/00.json: /look: the least angle is greater than the greatest"},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "level": "Level_1"})",
         "missions/campaign/00.json: /level: a mission that is not authored names no level"},
        {"campaign/00.json", R"({"authored": false, "objective": "Go", "fail_reason": "No"})",
         "missions/campaign/00.json: /fail_reason: a campaign mission fails for the reason of its "
         "rule; "
         "fail_reason belongs to arcade and brave heart missions"},
        {"arcade/00.json", R"({"authored": false, "objective": "Go", "reward": 500})",
         "missions/arcade/00.json: /reward: \"reward\" is read by the campaign key level_num in "
         "every mode, so it "
         "is set in the campaign files only"},
        {"brave/00.json", R"({"authored": false, "objective": "Go", "headline": "YES"})",
         "missions/brave/00.json: /headline: \"headline\" is read by the campaign key level_num in "
         "every mode, so "
         "it is set in the campaign files only"},
        {"brave/00.json", R"({"authored": false, "objective": ""})",
         "missions/brave/00.json: /objective: expected a text that is not empty"},
        {"brave/00.json", R"([1, 2])",
         "missions/brave/00.json: expected a mission as an object of keys"},
        {"arcade/00.json", R"({"authored": false, "objective": "Go", "sky": "sunset"})",
         "missions/arcade/00.json: /sky: expected \"clear\", \"overcast\", \"dusk\" or \"night\""},
        {"brave/00.json", R"({"authored": false, "objective": "Go", "objective": "Again"})",
         "missions/brave/00.json: /objective: key \"objective\" is written twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // write() does not delete, so each case starts from an empty folder and cannot inherit a
        // file from the one before.
        fs::remove_all(dir);
        write({{c.file, c.text}});
        EXPECT_EQ(refusal(), c.error);
    }
}

TEST_F(MissionFiles, TheGameTableHoldsEveryMissionAndNoMore) {
    // Counts are in mode order: campaign, arcade, brave heart. The table must match them exactly,
    // neither short nor long.
    const std::array<int, 3> counts{2, 1, 1};
    // Leaves one campaign file where two are expected, so the first missing index, 01, is the one
    // named.
    write({});
    EXPECT_EQ(refusal(&counts),
              "missions/campaign/01.json: no such file (the campaign table holds 2 missions)");
    // The campaign is now complete, which lets the check move on to the arcade folder, where index
    // 01 is one more than the single mission allowed.
    write({{"campaign/01.json", unwritten_mission}, {"arcade/01.json", unwritten_mission}});
    EXPECT_EQ(refusal(&counts),
              "missions/arcade/01.json: one mission more than the arcade table holds (1)");
}

TEST_F(MissionFiles, ARefusedTableRefusesTheGameplaySceneWithItsMessage) {
    // A reward in an arcade file is valid JSON but breaks the rule that rewards belong to the
    // campaign files, so the whole table is refused and not just that key.
    write({{"arcade/00.json", R"({"authored": false, "objective": "Go", "reward": 5})"}});
    DeveloperOverrides::mission_table_folder = dir.string();
    use_content_folder();
    std::string error;
    EXPECT_FALSE(Runtime::load_scene_now("MyLevels", &error));
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the sentence free to change.
    EXPECT_EQ(error.rfind("missions/arcade/00.json: /reward: ", 0), 0u) << error;
    // A scene without mission components does not need the table.
    EXPECT_TRUE(Runtime::load_scene_now("Splash", &error)) << error;
}

TEST_F(MissionFiles, AMissingLevelTemplateRefusesTheSceneNamingTheMissionFile) {
    // The file is well formed and has every text it needs; only the template it names does not
    // exist. The mistake therefore has to surface when the scene is loaded, and the message still
    // leads back to the mission file and its key.
    write({{"campaign/00.json",
            R"({"level": "Level_404", "objective": "Go", "target": "T", "briefing": "B",
                                   "briefing_detail": "D"})"}});
    DeveloperOverrides::mission_table_folder = dir.string();
    use_content_folder();
    std::string error;
    EXPECT_FALSE(Runtime::load_scene_now("MyLevels", &error));
    EXPECT_EQ(error.rfind("missions/campaign/00.json: /level: ", 0), 0u) << error;
}

// The game's own table, as the gameplay scene sees it.
class GameMissionTable : public ContentFixture {
protected:
    // The mode is a static value that a scene's end does not put back by itself, so it is returned
    // to the campaign for the tests that follow.
    void TearDown() override {
        MyLevelSelection::game_mode_number = campaign_mode;
        ContentFixture::TearDown();
    }
};

TEST_F(GameMissionTable, OnlyTheMissionToBePlayedIsRead) {
    // Stored indexes count from zero while template names count from one: index 1 is Arcade_2.
    Prefs::set_int(keys::level_num_arcade, 1);
    MyLevelSelection::game_mode_number = arcade_mode;
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("MyLevels", &error)) << error;
    auto* loader = Runtime::find_object_of_type<mission_briefing_script>(true);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Levels_arcade.at(1).object, TemplateLibrary::get("Arcade_2"));
    EXPECT_EQ(loader->Levels_arcade.at(1).name, "Arcade_2");
    // The neighbouring arcade mission and the campaign mission of the same index have empty
    // template references. Loading follows both the mode and the index, which keeps the other
    // levels out of memory.
    EXPECT_FALSE(loader->Levels_arcade.at(0));
    EXPECT_FALSE(loader->Levels.at(1));
}

TEST_F(GameMissionTable, ReadsWholeWithEveryModesCount) {
    std::string error;
    // Reads the game's own files, so a mission added or removed without a matching change to the
    // counts fails here.
    const MissionTable* table = MissionTable::current(&error);
    ASSERT_NE(table, nullptr) << error;
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(static_cast<int>(table->missions(mode).size()),
                  MissionTable::game_mission_counts[size_t(mode)]);
}

TEST_F(GameMissionTable, TheGameplaySceneGetsTheMissionListsFromTheTable) {
    std::string error;
    // The index is written to the key of the brave heart mode, because the selected mode decides
    // which key picks the mission.
    Prefs::set_int(keys::level_num_brave, 2);
    MyLevelSelection::game_mode_number = brave_heart_mode;
    ASSERT_TRUE(Runtime::load_scene_now("MyLevelsairport", &error)) << error;
    const MissionTable& table = *MissionTable::current();
    auto* loader = Runtime::find_object_of_type<mission_briefing_script>(true);
    ASSERT_NE(loader, nullptr);
    // The sizes are asserted before the loops below, which index the loader's lists with the
    // table's own indexes and would otherwise run past the end.
    ASSERT_EQ(loader->Levels.size(), table.missions(campaign_mode).size());
    ASSERT_EQ(loader->Levels_brave.size(), table.missions(brave_heart_mode).size());
    for (const MissionEntry& m : table.missions(campaign_mode)) {
        SCOPED_TRACE(m.file);
        // The lists are parallel: one index gives a mission's template, target text and least look
        // angle. A list filled in another order would pair a mission with its neighbour's texts.
        const auto i = static_cast<size_t>(m.index);
        EXPECT_EQ(loader->Levels[i].name, m.level);
        EXPECT_FALSE(loader->Levels[i]) << "only the mission to be played is read";
        EXPECT_EQ(loader->Texts_target[i], m.target);
        EXPECT_EQ(loader->minX[i], m.look_min);
    }
    for (const MissionEntry& m : table.missions(brave_heart_mode)) {
        SCOPED_TRACE(m.file);
        // A reference is expected to be filled when both conditions hold. If mission 2 is not
        // authored, every reference in the brave heart list has to be empty.
        const bool played = m.index == 2;
        // Only the mission to be played is read, and one still to be written loads nothing.
        EXPECT_EQ(static_cast<bool>(loader->Levels_brave[static_cast<size_t>(m.index)]),
                  played && m.authored);
    }
    auto* score = Runtime::find_object_of_type<CompleteMissionAnimatedScore>(true);
    ASSERT_NE(score, nullptr);
    // Rewards and failure reasons go to other components than the loader, so they are sampled here
    // by one entry each. The arcade line is dereferenced without a test and so relies on the first
    // arcade mission having a fail_reason.
    EXPECT_EQ(score->LevelRewards.at(4), table.find(campaign_mode, 4)->reward);
    auto* stat = Runtime::find_object_of_type<GameStat>(true);
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->fail_reason_statements_arcade.at(0), *table.find(arcade_mode, 0)->fail_reason);
}

} // namespace
} // namespace veltrane::test
