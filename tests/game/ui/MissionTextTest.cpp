/*
 * Exercises the objective lists and the panels that show them, from stored progress to the text on
 * screen. A panel test fills the in-memory store and the current mode, lets the component start,
 * and then steps frames where the text is typed. Prefs, the process values and the runtime's scene
 * are shared state, so SetUp renews them for a test, and the tests that loop over stored values
 * call start_over before each row.
 */
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "game/state/ProcessValues.h"
#include "game/ui/AnimatedText1.h"
#include "game/ui/AnimatedText2.h"
#include "game/ui/AnimatedText3.h"
#include "game/ui/AnimatedText_arcade.h"
#include "game/ui/AnimatedText_brave.h"
#include "game/ui/AnimatedText_campaign.h"
#include "game/ui/ObjectiveTexts.h"
#include "tests/support/RuntimeFixture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace veltrane::test {
namespace {

class MissionText : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        reset_process_values();
        // The member initialiser has already opened the store by the time SetUp runs.
        Prefs::use(store.get());
    }
    void TearDown() override {
        // The store is a member and dies with the fixture after this call, so Prefs must let go of
        // it here.
        Prefs::use(nullptr);
        RuntimeFixture::TearDown();
    }
    // Gives the next table row an empty scene and store without a new fixture. Assigning the new
    // store destroys the old one, so Prefs has to be pointed at the new one straight after. The
    // panel, area and heading pointers still refer to the previous row until make_panel runs
    // again.
    void start_over() {
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        store = PrefsStore::open_in_memory();
        Prefs::use(store.get());
        reset_process_values();
    }

    // The panel of a mode, created switched off so that the test sets the store first: objective
    // text, heading, three rifle pictures.
    template <class T> T* make_panel() {
        panel = Runtime::create_object("Panel");
        panel->set_active(false);
        area = Runtime::create_object("Objective", panel)->add_component<Text>();
        area->text = "authored";
        heading = Runtime::create_object("Heading", panel)->add_component<Text>();
        auto* t = panel->add_component<T>();
        t->TextArea = ref(area);
        // The heading is handed over as its object, while the objective is handed over as the Text
        // itself.
        t->mission_number = ref(&heading->object());
        for (int i = 0; i < 3; ++i)
            t->guns_img.push_back(ref(Runtime::create_object("Rifle " + std::to_string(i), panel)));
        return t;
    }
    // Long enough for any objective at 0.025 s a character.
    void type_all() {
        // 400 frames of 0.025 s make 10 s of game time, enough for about 400 waits; a longer
        // objective would need a higher count.
        for (int i = 0; i < 400; ++i)
            Runtime::frame(0.025f);
    }
    // The typewriter wraps each red letter in its own pair of tags, so typed text differs from its
    // source string even when both look the same. Comparing visible text removes that difference.
    static std::string plain(const std::string& marked) {
        Text t;
        t.text = marked;
        return t.visible_text();
    }

    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    SceneObject* panel = nullptr;
    Text* area = nullptr;
    Text* heading = nullptr;
};

TEST_F(MissionText, EveryModeHasOneWellFormedObjectivePerMission) {
    struct Case {
        int mode;
        size_t missions;
    };
    // The counts also give the valid indexes: 0 to 34, 0 to 13 and 0 to 6 for modes 0, 1 and 2.
    for (const Case& c : {Case{0, 35}, Case{1, 14}, Case{2, 7}}) {
        for (const auto* list :
             {&objectives::selection_screen(c.mode), &objectives::mission_screen(c.mode)}) {
            ASSERT_EQ(list->size(), c.missions) << "mode " << c.mode;
            for (const std::string& s : *list) {
                size_t opened = 0, closed = 0;
                for (size_t p = s.find("<color=#FF0000>"); p != std::string::npos;
                     p = s.find("<color=#FF0000>", p + 1))
                    ++opened;
                for (size_t p = s.find("</color>"); p != std::string::npos;
                     p = s.find("</color>", p + 1))
                    ++closed;
                EXPECT_EQ(opened, closed) << s;
                // Every '<' must belong to a tag counted above, so another colour, a misspelt tag
                // or a stray angle fails. An objective with two red runs has 2 opened and 2
                // closed, and needs exactly four.
                EXPECT_EQ(std::count(s.begin(), s.end(), '<'), static_cast<long>(opened + closed))
                    << s;
            }
        }
    }
    // The two campaign screens differ at one mission only.
    for (size_t i = 0; i < 35; ++i)
        EXPECT_EQ(objectives::selection_screen(0)[i] == objectives::mission_screen(0)[i], i != 29)
            << i;
    // A mode that has no objectives gives an empty list.
    EXPECT_TRUE(objectives::selection_screen(5).empty());
}

TEST_F(MissionText, TheCampaignPanelTypesTheNextMissionOfAReturningPlayer) {
    struct Case {
        int complete;
        int shown; // after the clamp
    };
    // 40 lies past the 35 missions, so the panel takes the last index, 34, writes it back to the
    // store and heads the text "MISSION 35".
    for (const Case& c : {Case{6, 6}, Case{0, 0}, Case{40, 34}}) {
        start_over();
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::Tutorial_lvl1, 1);
        Prefs::set_int(keys::level_complete, c.complete);
        Prefs::set_int(keys::gun, 2);
        auto* t = make_panel<AnimatedText_campaign>();
        panel->set_active(true);
        EXPECT_EQ(Prefs::get_int(keys::level_complete), c.shown);
        EXPECT_EQ(t->stringIndex, c.shown);
        EXPECT_EQ(heading->text, "MISSION " + std::to_string(c.shown + 1));
        // The first letter appears on activation, before a frame has run. The length is 1 because
        // these objectives open with an uncoloured letter; a red one would bring its tags along.
        EXPECT_EQ(area->text.size(), 1u) << "typing has begun";
        type_all();
        const std::string& objective =
            objectives::selection_screen(0)[static_cast<size_t>(c.shown)];
        EXPECT_EQ(area->visible_text(), plain(objective));
        // The stored gun is 2, so the third picture is the one left on.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t->guns_img[static_cast<size_t>(i)]->active_self(), i == 2) << i;
    }
}

TEST_F(MissionText, TheVeryFirstRunShowsMissionOneWithTwoSpaces) {
    SceneObject* tagged = Runtime::create_object("Mission text");
    tagged->tag = "mission_text";
    auto* title = tagged->add_component<Text>();
    // With user unset the panel takes its first-run path: the title is the Text tagged
    // mission_text, the linked heading is left alone, and this leftover 4 must be put back to 0.
    Prefs::set_int(keys::level_num, 4);
    make_panel<AnimatedText_campaign>();
    heading->text = "unchanged";
    panel->set_active(true);
    EXPECT_EQ(title->text, "MISSION  1");
    EXPECT_EQ(heading->text, "unchanged");
    EXPECT_EQ(Prefs::get_int(keys::level_num), 0);
    type_all();
    EXPECT_EQ(area->visible_text(), plain(objectives::selection_screen(0)[0]));
}

TEST_F(MissionText, ArcadeAndBravePanelsTypeOnlyForAReturningPlayerInTheirMode) {
    struct Case {
        int mode, user, game_mode;
        const char* shown; // after typing; "authored" when untouched
    };
    // The counter decides index and heading when the player is returning and the panel's mode is
    // the current one: 3 gives "MISSION 4". The last row is a returning player in campaign mode,
    // so the arcade panel types its authored text and keeps index 0 and an empty heading.
    const Case cases[] = {
        {1, 0, 1, "authored"},
        {2, 0, 2, "authored"},
        {1, 1, 1, "Kill the man with rifle"}, // arcade counter 3
        {2, 1, 2,
         "Clear Agent's path from enemies so that he can to Helicopter."}, // brave counter 3
        {1, 1, 0, "authored"}, // typed again as it stands
    };
    for (const Case& c : cases) {
        start_over();
        Prefs::set_int(keys::user, c.user);
        Prefs::set_int(keys::level_complete_arcade, 3);
        Prefs::set_int(keys::level_complete_brave, 3);
        MyLevelSelection::game_mode_number = c.game_mode;
        SelectionMissionText* text = nullptr;
        if (c.mode == 1)
            text = make_panel<AnimatedText_arcade>();
        else
            text = make_panel<AnimatedText_brave>();
        panel->set_active(true);
        // Play reads it: without a pick it must be the mission the heading names.
        EXPECT_EQ(text->stringIndex, c.user == 1 && c.mode == c.game_mode ? 3 : 0)
            << "mode " << c.mode;
        const bool typing = c.user == 1;
        // An untouched panel still holds all eight letters of "authored"; a typing one has been
        // cut to its first letter.
        EXPECT_EQ(area->text.size() == 1, typing) << "mode " << c.mode << " user " << c.user;
        type_all();
        EXPECT_EQ(area->text, c.shown) << "mode " << c.mode << " user " << c.user;
        EXPECT_EQ(heading->text, c.user == 1 && c.mode == c.game_mode ? "MISSION 4" : "");
    }
}

TEST_F(MissionText, AMissionButtonRestartsTypingWithItsObjective) {
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::level_complete, 5);
    auto* t = make_panel<AnimatedText_campaign>();
    panel->set_active(true);
    // Typing of mission 6 is under way here, so the press below meets a running routine. If that
    // routine went on, its letters would mix with the new text.
    for (int i = 0; i < 10; ++i)
        Runtime::frame(0.025f);
    t->mission_heading(3);
    EXPECT_EQ(area->text, "<color=#FF0000>M</color>") << "from empty, the new text's first letter";
    EXPECT_EQ(heading->text, "MISSION 4");
    EXPECT_EQ(Prefs::get_int(keys::level_num), 3);
    EXPECT_EQ(t->stringIndex, 3);
    type_all();
    EXPECT_EQ(area->visible_text(), plain(objectives::selection_screen(0)[3]));

    // Another mode's button press, or one past the list, changes nothing.
    auto* arcade = Runtime::create_object("Arcade")->add_component<AnimatedText_arcade>();
    // Index 1 exists in the arcade list, so it is the current campaign mode that stops this press.
    // The next two fall outside 0 to 34, and the last is a campaign press made while arcade is
    // current.
    arcade->mission_heading(1);
    t->mission_heading(35);
    t->mission_heading(-1);
    MyLevelSelection::game_mode_number = 1;
    t->mission_heading(0);
    EXPECT_EQ(t->stringIndex, 3);
    EXPECT_EQ(heading->text, "MISSION 4");
    EXPECT_EQ(Prefs::get_int(keys::level_num), 3);
    EXPECT_EQ(Prefs::get_int(keys::level_num_arcade), 0);
}

TEST_F(MissionText, CreationChoosesTheModesNextMissionOnTheSelectionScreen) {
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::level_complete, 7);
    // The selection comes first, so its instance is set when the text component is created. The
    // mission is chosen on creation: no frame runs, and the component's text references are not
    // set.
    auto* selection = Runtime::create_object("Dorvan's Script")->add_component<MyLevelSelection>();
    ASSERT_EQ(MyLevelSelection::instance.get(), selection);
    auto* t = Runtime::create_object("Texts")->add_component<AnimatedText_campaign>();
    EXPECT_EQ(AnimatedText_campaign::instance.get(), t);
    EXPECT_EQ(Prefs::get_int(keys::level_num), 8) << "index + 1, as a mission button passes it";
}

// The mission screen's panels, by the current mode and its keys.
TEST_F(MissionText, TheMissionScreenPanelsShowTheCurrentModesEntry) {
    struct Case {
        int mode;
        int user;
        const char* typed;  // AnimatedText1: entry at the mode's counter
        const char* at_key; // AnimatedText2: entry at the mode's level key
    };
    // Counters are 2 and level keys are 1, so the digit tells which value was read and the letter
    // tells which mode's list. The last row is a first run in arcade mode: AnimatedText1 types
    // campaign entry 0, while AnimatedText2 still shows the arcade entry at its key.
    const Case cases[] = {
        {0, 1, "c2", "c1"}, {1, 1, "a2", "a1"}, {2, 1, "b2", "b1"}, {1, 0, "c0", "a1"}};
    for (const Case& c : cases) {
        start_over();
        Prefs::set_int(keys::user, c.user);
        Prefs::set_int(keys::level_complete, 2);
        Prefs::set_int(keys::level_complete_arcade, 2);
        Prefs::set_int(keys::level_complete_brave, 2);
        Prefs::set_int(keys::level_num, 1);
        Prefs::set_int(keys::level_num_arcade, 1);
        Prefs::set_int(keys::level_num_brave, 1);
        MyLevelSelection::game_mode_number = c.mode;
        SceneObject* holder = Runtime::create_object("Mission screen");
        // Switched off until the lists and labels are filled, because both components pick their
        // entry on activation.
        holder->set_active(false);
        auto* one = holder->add_component<AnimatedText1>();
        auto* two = holder->add_component<AnimatedText2>();
        for (auto* lists : {&one->MissionStateMent, &two->MissionStateMent})
            *lists = {"c0", "c1", "c2"};
        for (auto* lists : {&one->MissionStateMent_arcade, &two->MissionStateMent_arcade})
            *lists = {"a0", "a1", "a2"};
        for (auto* lists : {&one->MissionStateMent_brave, &two->MissionStateMent_brave})
            *lists = {"b0", "b1", "b2"};
        one->text_short_desp = ref(Runtime::create_object("Short")->add_component<Text>());
        two->text_short_desp = ref(Runtime::create_object("Short 2")->add_component<Text>());
        holder->set_active(true);
        EXPECT_EQ(two->text_short_desp->text, c.at_key) << "at once, mode " << c.mode;
        EXPECT_EQ(one->text_short_desp->text.size(), 1u) << "typing, mode " << c.mode;
        type_all();
        EXPECT_EQ(one->text_short_desp->text, c.typed) << "mode " << c.mode;
        // An explicit index goes by the mode alone: the first-run row, which typed "c0" above, now
        // types "a0".
        one->typewriter_of_heading(0);
        type_all();
        EXPECT_EQ(one->text_short_desp->text, c.mode == 0 ? "c0" : c.mode == 1 ? "a0" : "b0");
    }
}

TEST_F(MissionText, TheMissionScreenObjectiveIsTheMissionScreenText) {
    struct Case {
        int mode;
        const char* key;
        int index;
    };
    // Index 29 is the one campaign entry that differs between the two screens, so it shows which
    // list was used. Index 6 is the last of the seven brave missions.
    for (const Case& c : {Case{0, "level_num", 29}, Case{1, "level_num_arcade", 6},
                          Case{2, "level_num_brave", 6}}) {
        start_over();
        MyLevelSelection::game_mode_number = c.mode;
        Prefs::set_int(c.key, c.index);
        SceneObject* briefing = Runtime::create_object("mission_briefing");
        auto* text = briefing->add_component<Text>();
        SceneObject* holder = Runtime::create_object("Objective");
        holder->set_active(false);
        auto* three = holder->add_component<AnimatedText3>();
        // The test links just the object; the component finds the Text on it and keeps it in
        // text_desp.
        three->mission_briefing = ref(briefing);
        holder->set_active(true);
        EXPECT_EQ(text->text, objectives::mission_screen(c.mode)[static_cast<size_t>(c.index)]);
        EXPECT_EQ(three->text_desp.get(), text);
    }
    // The loop compares against the list itself and would still pass if the two campaign wordings
    // were swapped; the literal catches that.
    EXPECT_EQ(objectives::mission_screen(0)[29], "Enemies are trying to transfer intel hidden in "
                                                 "prisons’ dresses. Eliminate all the inmates");
}

} // namespace
} // namespace veltrane::test
