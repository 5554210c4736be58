/*
 * Checks loading and saving of the desktop settings against real files in a temporary folder. Each
 * test gets its own folder, writes or saves a settings file there, and compares what load returns.
 * For damaged input it also checks the log and the copy set aside.
 */
#include "app/desktop/DesktopSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace veltrane;
using namespace veltrane::desktop;

namespace {

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        // The test's name is part of the path, so tests of this class do not share a folder.
        dir = std::filesystem::temp_directory_path() / ("veltrane-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; an old settings file would spoil the
        // missing-file test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before load reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path dir, file;
};

} // namespace

TEST_F(DesktopSettingsTest, AMissingFileGivesTheDefaultsAndASavedOneComesBack) {
    DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.window_width, 1280);
    EXPECT_EQ(s.key_fire, "Space");
    EXPECT_EQ(s.graphics_quality, "medium");
    // The saved values differ from the defaults checked above, so a load that fell back to
    // defaults would be noticed.
    s.window_width = 1600;
    s.invert_look = true;
    s.key_breath = "Right Shift";
    s.graphics_quality = "high";
    ASSERT_TRUE(s.save(file));
    DesktopSettings back = DesktopSettings::load(file);
    EXPECT_EQ(back.window_width, 1600);
    EXPECT_TRUE(back.invert_look);
    EXPECT_EQ(back.key_breath, "Right Shift");
    EXPECT_EQ(back.graphics_quality, "high");
}

// Feeds load wrong types, a wrong root and a cut-off text. Each must give the default width, a log
// entry with the file and the place, and a renamed file.
TEST_F(DesktopSettingsTest, ADamagedFileIsSetAsideWithItsPlaceNamed) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The place is the path of the field. An array at the root has an empty path, so its message
    // starts with the colon.
    const Case cases[] = {
        {"{\"window_width\": \"wide\"}", "/window_width: wrong type"},
        {"{\"invert_look\": 1}", "/invert_look: wrong type"},
        {"{\"graphics_quality\": 2}", "/graphics_quality: wrong type"},
        {"[1, 2]", ": expected an object"},
        {"{\"look_sensitivity\": ", "parse error"},
    };
    for (const Case& c : cases) {
        write(c.text);
        // The log is emptied for each case, or an earlier case's message could satisfy the checks
        // below.
        Log::clear();
        DesktopSettings s = DesktopSettings::load(file);
        EXPECT_EQ(s.window_width, 1280) << c.text;
        EXPECT_TRUE(Log::contains(file.string())) << c.text;
        EXPECT_TRUE(Log::contains(c.place)) << c.text;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.text;
        // The suffix is added to the full name, giving settings.json.damaged.
        std::filesystem::path aside = file;
        aside += ".damaged";
        std::ifstream in(aside);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.text) << "the damaged file keeps what it held";
    }
}

// Sizes out of range are corrected to the nearest limit: a width of 10 becomes 320 and a height of
// 99999 becomes 4320.
TEST_F(DesktopSettingsTest, WindowSizesOutsideAnyScreenAreBroughtBack) {
    write("{\"window_width\": 10, \"window_height\": 99999}");
    DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.window_width, 320);
    EXPECT_EQ(s.window_height, 4320);
}
