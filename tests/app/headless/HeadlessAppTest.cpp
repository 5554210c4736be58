/*
 * Calls HeadlessApp::run inside the test process and checks its status and the text it writes to
 * the stream it is given. Each case points the options at a data folder under its own temp
 * directory, so stored progress cannot leak between cases. The fixture deletes that directory
 * before and after and resets the scene builder.
 */
#include "app/headless/HeadlessApp.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace veltrane;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs the cases side by side, and other checkouts may run theirs at the same
        // time, so each case of each process has its own folder.
        dir = std::filesystem::temp_directory_path() /
              ("veltrane-headless-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Only removes the folder; the run has to create the data folder it is given.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Runtime::set_scene_builder(nullptr);
    }
    std::filesystem::path dir;
};

TEST_F(HeadlessRun, PlaysTheSplashForTenSecondsOfGameTimeAndSaysSoInOneLine) {
    LaunchOptions o;
    o.data_dir = dir.string();
    std::ostringstream out;
    EXPECT_EQ(HeadlessApp::run(o, out), 0);
    // The headless option was left off, so the run explains why no window opens.
    EXPECT_EQ(out.str(), "veltrane: the game window is not available yet, so \"Splash\" runs "
                         "headless and stops after "
                         "10 s of game time\n");
    // The run made its store in the data folder and left no scene behind.
    EXPECT_TRUE(std::filesystem::exists(dir / "progress.db"));
    EXPECT_EQ(Runtime::active_scene(), nullptr);
}

TEST_F(HeadlessRun, ASceneThatCannotBeLoadedIsStatusOne) {
    LaunchOptions o;
    o.headless = true;
    o.scene = "No Such Scene";
    o.data_dir = dir.string();
    std::ostringstream out;
    EXPECT_EQ(HeadlessApp::run(o, out), 1);
    EXPECT_EQ(out.str(), "");
}

TEST_F(HeadlessRun, AScenarioRunsInTheNamedDataFolder) {
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "keep.scn";
    {
        // The inner block closes the stream, so the scenario is on disk before the run reads it.
        std::ofstream f(file);
        f << "load Splash\nexpect scene Splash\nprefs int coins 9\n";
    }
    LaunchOptions o;
    o.headless = true;
    o.scenario = file.string();
    o.data_dir = (dir / "data").string();
    std::ostringstream out;
    EXPECT_EQ(HeadlessApp::run(o, out), 0) << out.str();
    // Only the expect line is counted; load and prefs add nothing to the totals.
    EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
    {
        // Opening the file again replaces its text. The new scenario only reads, so the 9 must
        // come from what the first run stored in the data folder.
        std::ofstream f(file);
        f << "expect prefs int coins 9\n";
    }
    out.str("");
    EXPECT_EQ(HeadlessApp::run(o, out), 0) << out.str();
}

} // namespace
