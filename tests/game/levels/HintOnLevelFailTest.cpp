/*
 * Presses a hint button for various modes and missions and checks exactly which links were opened,
 * if any. The mode selects a list and a saved index, the index selects a setting name, and the
 * loaded link settings turn that name into an address. LinkOpener records what was opened, and the
 * tests compare against that record. The link settings and the record are shared state, so they
 * are set up before each test and reset after it.
 */
#include "game/levels/HintOnLevelFail.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Prefs.h"
#include "game/services/Links.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::test {
namespace {

constexpr const char* links_file = R"({"links": {
    "hint_street": "https://veltrane.example/hints/street",
    "hint_bank": "https://veltrane.example/hints/bank",
    "hint_airport": "https://veltrane.example/hints/airport"}})";

class HintOnLevelFailTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        LinkOpener::reset();
        std::string error;
        ASSERT_TRUE(Links::load_text(links_file, "links.json", error)) << error;
        hint = Runtime::create_object("Hint Button")->add_component<HintOnLevelFail>();
        hint->URL = {"hint_street", "hint_bank"};
        hint->url_arcade = {"hint_bank"};
        // The empty first entry covers a mission that is in the list but has no hint.
        hint->url_brave = {"", "hint_airport"};
    }
    void TearDown() override {
        Links::reset();
        LinkOpener::reset();
        MissionFixture::TearDown();
    }
    HintOnLevelFail* hint = nullptr;
};

TEST_F(HintOnLevelFailTest, OpensTheLinkOfTheCurrentMissionOfTheCurrentMode) {
    struct Row {
        int mode, index;
        const char* opened; // empty: nothing
    };
    const Row rows[] = {
        {0, 0, "https://veltrane.example/hints/street"},
        {0, 1, "https://veltrane.example/hints/bank"},
        {0, 2, ""},  // no entry for the mission
        {0, -1, ""}, // a damaged index
        {1, 0, "https://veltrane.example/hints/bank"},
        {2, 0, ""}, // an empty entry
        {2, 1, "https://veltrane.example/hints/airport"},
        {3, 0, ""}, // no such mode
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + "/" + std::to_string(r.index));
        // The record grows with each opened link, so without this a row would also see the links
        // of earlier rows.
        LinkOpener::reset();
        MyLevelSelection::game_mode_number = r.mode;
        // Each mode reads its own key: the others hold an index that would open something.
        Prefs::set_int(keys::level_num, r.mode == 0 ? r.index : 1);
        Prefs::set_int(keys::level_num_arcade, r.mode == 1 ? r.index : 0);
        Prefs::set_int(keys::level_num_brave, r.mode == 2 ? r.index : 1);
        // Asserting that the call was found matters for the rows expecting nothing: they would
        // pass just as well if no method had run.
        ASSERT_TRUE(Runtime::call(*hint, "OpenHint")); // as the button's binding does
        // An empty string becomes an empty list, not a list holding one empty string, which would
        // mean that something was opened. For mode 0 and index 2 the expected record therefore has
        // no entries.
        const std::vector<std::string> expected =
            *r.opened ? std::vector<std::string>{r.opened} : std::vector<std::string>{};
        EXPECT_EQ(LinkOpener::opened(), expected);
    }
}

TEST_F(HintOnLevelFailTest, AnEntryIsTheNameOfALinkSettingNeverAnAddress) {
    // Index 0 holds a full address and index 1 a name absent from the loaded settings. Neither can
    // be looked up, so neither opens.
    hint->URL = {"https://elsewhere.example/", "missing_setting"};
    for (int index : {0, 1}) {
        Prefs::set_int(keys::level_num, index);
        hint->OpenHint();
    }
    EXPECT_TRUE(LinkOpener::opened().empty());
}

} // namespace
} // namespace veltrane::test
