/*
 * Drives DesktopSettings::load and save against a real file in a temporary folder that the fixture
 * makes anew for each test. Three outcomes are kept apart: a missing file gives defaults, a
 * readable file with extreme numbers has them pulled to a limit, and a file that cannot be used is
 * renamed with ".damaged" added while defaults are returned. The log and the notices are shared by
 * the whole process, so they are emptied before a test reads them.
 */
#include "app/session/DesktopSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Notices.h"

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
        // The test's name is part of the path, so tests run side by side in separate processes do
        // not delete each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("veltrane-settings-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left a folder of this name, and an old
        // settings file in it would spoil the missing-file test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // opens the file.
    void write(const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path dir, file;
};

} // namespace

TEST_F(DesktopSettingsTest, AMissingFileGivesTheDefaultsAndASavedOneComesBack) {
    DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.window_width, 1280);
    EXPECT_EQ(s.key_fire, "Space");
    // 1600 differs from the default of 1280 checked above, so a load that fell back to defaults
    // would fail below.
    s.window_width = 1600;
    s.invert_look = true;
    s.key_breath = "Right Shift";
    s.breath_mode = "hold";
    s.graphics_quality = "high";
    s.reduce_motion = true;
    s.colour_blind_markers = true;
    s.text_scale = 1.3f;
    ASSERT_TRUE(s.save(file));
    DesktopSettings back = DesktopSettings::load(file);
    EXPECT_EQ(back.window_width, 1600);
    EXPECT_TRUE(back.invert_look);
    EXPECT_EQ(back.key_breath, "Right Shift");
    EXPECT_EQ(back.breath_mode, "hold");
    EXPECT_EQ(back.graphics_quality, "high");
    EXPECT_TRUE(back.reduce_motion);
    EXPECT_TRUE(back.colour_blind_markers);
    EXPECT_FLOAT_EQ(back.text_scale, 1.3f);
}

TEST_F(DesktopSettingsTest, ADamagedFileIsSetAsideWithItsPlaceNamed) {
    struct Case {
        std::string text;
        const char* place;
    };
    // Columns count from 1. In {"window_width": 1e999} the brace is column 1, the quoted key takes
    // 2 to 15, the colon 16 and the space 17, so the number starts at 18. For the cut-off
    // look_sensitivity text the place is one past its 21 characters.
    const Case cases[] = {
        {"{\"window_width\": \"wide\"}", "/window_width: wrong type"},
        {"{\"invert_look\": 1}", "/invert_look: wrong type"},
        {"{\"graphics_quality\": 2}", "/graphics_quality: wrong type"},
        {"{\"text_scale\": \"big\"}", "/text_scale: wrong type"},
        {"[1, 2]", ": expected an object"},
        {"{\"look_sensitivity\": ", "line 1, column 22: invalid JSON"},
        // Failures past the syntax: each once stopped every start of the game.
        {"{\"window_width\": 1e999}", "line 1, column 18: number out of range: 1e999"},
        {"{\"look_sensitivity\": -1e400}", "line 1, column 22: number out of range: -1e400"},
        {"{\"vsync\": " + std::string(100, '[') + std::string(100, ']') + "}",
         "nested more than 96 levels deep"},
        {"{\"key_fire\": \"" + std::string(100, 'x') + "\"}", "/key_fire: text too long"},
    };
    for (const Case& c : cases) {
        write(c.text);
        // Without this, a message from the row before could satisfy the checks on this one.
        Log::clear();
        DesktopSettings s = DesktopSettings::load(file);
        EXPECT_EQ(s.window_width, 1280) << c.text;
        EXPECT_TRUE(Log::contains(file.string())) << c.text;
        EXPECT_TRUE(Log::contains(c.place)) << c.text;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.text;
        std::filesystem::path aside = file;
        // += joins the text to the file name, giving settings.json.damaged; the / operator would
        // name an entry inside a folder instead.
        aside += ".damaged";
        std::ifstream in(aside);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The rows share one aside name, so this also shows that a later damaged file replaces an
        // earlier one.
        EXPECT_EQ(kept, c.text) << "the damaged file keeps what it held";
    }
}

TEST_F(DesktopSettingsTest, WindowSizesOutsideAnyScreenAreBroughtBack) {
    write("{\"window_width\": 10, \"window_height\": 99999}");
    DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.window_width, 320);
    EXPECT_EQ(s.window_height, 4320);
}

TEST_F(DesktopSettingsTest, NumbersBeyondAnyFieldAreBroughtBackNotConverted) {
    // A float this large made into an int is undefined; the sanitizers stop on it.
    write("{\"window_width\": 1e100, \"window_height\": -1e100, \"look_sensitivity\": 1e300, "
          "\"zoomed_sensitivity\": 18446744073709551615}");
    DesktopSettings s = DesktopSettings::load(file);
    // 1e100 still fits a double, so it is read and limited, unlike 1e999 above, which is refused
    // as out of range. Together with the test before, this pins the width to 320 to 7680 and the
    // height to 240 to 4320.
    EXPECT_EQ(s.window_width, 7680);
    EXPECT_EQ(s.window_height, 240);
    EXPECT_FLOAT_EQ(s.look_sensitivity, 100.0f);
    EXPECT_FLOAT_EQ(s.zoomed_sensitivity, 100.0f);
}

TEST_F(DesktopSettingsTest, AFolderInPlaceOfTheFileIsSetAsideAndTheNextSaveWorks) {
    std::filesystem::create_directories(file / "inside");
    // The count of exactly one below must come from this load alone.
    Notices::reset();
    DesktopSettings s = DesktopSettings::load(file);
    EXPECT_EQ(s.window_width, 1280);
    EXPECT_TRUE(Log::contains("not a file"));
    std::filesystem::path aside = file;
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::is_directory(aside / "inside"));
    ASSERT_EQ(Notices::current().size(), 1u);
    EXPECT_EQ(Notices::current()[0],
              "Your settings file was damaged and has been set aside; default settings are used.");
    s.window_width = 1500;
    // Saving needs the path to be free again: with the folder still there, no file of that name
    // could be written.
    ASSERT_TRUE(s.save(file));
    EXPECT_EQ(DesktopSettings::load(file).window_width, 1500);
}
