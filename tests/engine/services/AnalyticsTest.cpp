/*
 * Checks the event log, which keeps events in memory and appends each one as a line of JSON to a
 * file once a folder has been set. A refused name must leave no trace in either place, while
 * trouble with the file must cost only the file copy. Each test works in its own empty temporary
 * folder and reads the file back independently of the logger.
 */
#include "engine/services/Analytics.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        Analytics::reset();
        // The process id keeps test processes that run side by side out of each other's folders.
        // The removal first clears whatever an earlier process with the same id left behind.
        dir = fs::temp_directory_path() / ("veltrane-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Analytics::reset();
        fs::remove_all(dir);
    }
    // A file that does not exist gives an empty list. A line that is not whole JSON makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> file_lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / Analytics::file_name);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
};

} // namespace

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndKeptInMemory) {
    Analytics::set_data_dir(dir);
    EXPECT_TRUE(Analytics::log_event("game_start", "start", 1));
    EXPECT_TRUE(Analytics::log_event("Level_12_Start_v56_arcade", "level_index", 12));
    EXPECT_TRUE(Analytics::log_event("game_start", "start", 1));
    const auto lines = file_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "Level_12_Start_v56_arcade"},
                                        {"parameter", "level_index"},
                                        {"value", 12}}));
    EXPECT_EQ(Analytics::events()[1],
              (AnalyticsEvent{"Level_12_Start_v56_arcade", "level_index", 12}));
    EXPECT_EQ(Analytics::count("game_start"), 2);
    // The name alone counts every event so called; with parameter and value given, all three must
    // match.
    EXPECT_EQ(Analytics::count("game_start", "start", 1), 2);
    EXPECT_EQ(Analytics::count("game_start", "start", 2), 0);

    // A second session appends to the same file.
    Analytics::reset();
    // The reset empties the memory copy but leaves the file alone, so after one more event the
    // file holds 3 + 1 lines and memory just 1.
    Analytics::set_data_dir(dir);
    Analytics::log_event("Level_tutorial_zoom_v56", "zoom", 1);
    EXPECT_EQ(file_lines().size(), 4u);
    EXPECT_EQ(Analytics::events().size(), 1u);
}

TEST_F(AnalyticsTest, OnlyFixedNamesAreSent) {
    Analytics::set_data_dir(dir);
    // Names and parameters meet the same kind of refusal: empty text, spaces, line breaks, bytes
    // outside ASCII and the @ sign. The line break matters because the file holds one event per
    // line.
    const std::pair<const char*, const char*> bad[] = {
        {"", "start"},
        {"game start", "start"},
        {"game_start", "user id"},
        {"game_start\n{\"event\":1}", "x"},
        {"game_start", ""},
        {"na\xc3\xafve", "x"},
        {"a@b.com", "x"},
    };
    for (auto [name, param] : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Analytics::log_event(name, param, 1));
    }
    // Length is limited too: 65 characters are refused although each one is a plain letter.
    EXPECT_FALSE(Analytics::log_event(std::string(65, 'a'), "x", 1));
    EXPECT_TRUE(Analytics::events().empty());
    EXPECT_FALSE(fs::exists(dir / Analytics::file_name));
    EXPECT_TRUE(Log::contains("analytics: event refused"));
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenLosesOnlyTheFileCopy) {
    // The logger does not create the folder. Logging still returns true, because the event was
    // accepted and is held in memory.
    Analytics::set_data_dir(dir / "missing" / "deeper");
    EXPECT_TRUE(Analytics::log_event("game_start", "start", 1));
    EXPECT_EQ(Analytics::count("game_start"), 1);
    EXPECT_TRUE(Log::contains("analytics: the event file could not be written"));
}

TEST_F(AnalyticsTest, WithoutAFolderEventsStayInMemory) {
    EXPECT_TRUE(Analytics::log_event("game_start", "start", 1));
    EXPECT_EQ(Analytics::count("game_start"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(AnalyticsTest, ALinkInPlaceOfTheEventFileIsNotFollowed) {
    const fs::path elsewhere = dir / "elsewhere.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(elsewhere) << "kept\n";
    fs::create_symlink(elsewhere, dir / Analytics::file_name);
    Analytics::set_data_dir(dir);
    // A link counts as a file that can't be written: the event is accepted in memory, and the log
    // says why the file copy was not made.
    EXPECT_TRUE(Analytics::log_event("game_start", "start", 1));
    EXPECT_EQ(Analytics::count("game_start"), 1);
    EXPECT_TRUE(Log::contains("symbolic link"));
    std::ifstream in(elsewhere);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept\n") << "the link's target is never written";
}
