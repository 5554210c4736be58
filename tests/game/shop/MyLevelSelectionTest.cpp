/*
 * Checks the mission selection screen: progress painting, opening of modes, upgrade
 * recommendations, promotions and the start of a mission. Tests write progress into Prefs, then
 * use open(), or build() followed by a first frame when something must be placed before the
 * opening sequence runs. That sequence reads the store, limits the counters, unlocks modes and
 * chooses the next mission. The game mode, sound volume, ad records and links are static and
 * outlive a scene, so they are put back between tests and between table rows.
 */
#include "game/shop/MyLevelSelection.h"

#include "game/menus/MainMenu.h"
#include "game/services/Links.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdCallRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenu.h"
#include "game/services/Links.h"
#include "game/services/_ads_manager.h"
#include "game/state/Keys.h"
#include "game/state/ProcessValues.h"
#include "game/ui/AnimatedText_arcade.h"
#include "game/ui/AnimatedText_brave.h"
#include "game/ui/AnimatedText_campaign.h"
#include "tests/game/menus/MenusFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// The four colours differ from one another, so a tint read back from a button tells which field of
// the component it came from.
const Color cleared{0, 1, 0, 1}, locked{0.2f, 0.2f, 0.2f, 1}, toplay{1, 0.6f, 0, 1},
    white{1, 1, 1, 1};

// A selection screen built in code: three mode panels with their mission buttons and marks,
// the tabs, the prompts, the recommendation panel and highlight marks, the loading objects.
class Selection : public MenusFixture {
protected:
    using Objects = std::vector<Ref<SceneObject>>;

    void SetUp() override {
        MenusFixture::SetUp();
        reset_process_values();
        AdCallRecord::reset();
        // The volume is static and a mission start may set it to 0, so it is restored before and
        // after a test.
        AudioListener::volume = 1;
    }
    void TearDown() override {
        AdCallRecord::reset();
        AudioListener::volume = 1;
        MenusFixture::TearDown();
    }

    // A new scene and a new empty store, as the next row of a table needs.
    void start_over() {
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        // Prefs is given a bare pointer to the store that the fixture owns. The new store
        // therefore has to be handed over right after the old one is replaced, with no Prefs call
        // in between.
        store = PrefsStore::open_in_memory();
        Prefs::use(store.get());
        reset_process_values();
        AdCallRecord::reset();
        AudioListener::volume = 1;
    }

    static SceneObject* make(const std::string& name, SceneObject* parent = nullptr,
                             bool shown = true) {
        SceneObject* o = Runtime::create_object(name, parent);
        o->set_active(shown);
        return o;
    }
    // The Image carries the tint or sprite that shows progress, and the Button carries the
    // interactable flag. The helpers tint_of, sprite_of and clickable read these two back.
    static SceneObject* make_button(const std::string& name, SceneObject* parent) {
        SceneObject* b = make(name, parent);
        b->add_component<Image>();
        b->add_component<Button>();
        return b;
    }
    // A prompt: panel / frame / text.
    static SceneObject* make_prompt(const std::string& name) {
        // The panel starts hidden, so finding it active means the screen opened it. prompt_text
        // depends on this exact nesting, the first child of the first child.
        SceneObject* panel = make(name, nullptr, false);
        make("Text", make("Frame", panel))->add_component<Text>();
        return panel;
    }
    static SceneObject* make_tab(const std::string& name) {
        SceneObject* tab = make(name);
        tab->add_component<Image>();
        // The label must be the tab's first child, since the highlight test reads its colour
        // through child(0).
        make("Label", tab)->add_component<Text>();
        return tab;
    }

    // Builds the screen and its component, not yet started.
    MyLevelSelection* build() {
        // Because the component is not started yet, a test can still add objects, change fields or
        // write keys that the opening sequence will see.
        central = make("Dorvan's Script");
        ads = make("_ads_manager")->add_component<_ads_manager>();
        auto* s = central->add_component<MyLevelSelection>();
        s->cleared_color = cleared;
        s->locked_color = locked;
        s->mission_toplay_color = toplay;
        s->white_color = white;
        // The sprite names are plain markers. They need only differ, so that a test can tell which
        // field was used.
        s->arcade_locked_img = "a_locked";
        s->arcade_cleared_img = "a_cleared";
        s->arcade_toplay_img = "a_toplay";
        s->brave_locked_img = "b_locked";
        s->brave_cleared_img = "b_cleared";
        s->brave_toplay_img = "b_toplay";
        s->highlighter_img_mode = "tab_on";
        s->normal_img_mode = "tab_off";

        s->campaign_mode_panel = ref(make("Campaign"));
        s->arcade_mode_panel = ref(make("Arcade", nullptr, false));
        s->brave_mode_panel = ref(make("Brave", nullptr, false));
        // A single looping state and the bool "work" are enough here, as the tests ask the
        // animator for nothing but that parameter.
        auto controller = AnimatorController::parse_text(
            R"({"parameters": [{"name": "work", "type": "bool"}], "default_state": "Idle",
                "states": [{"name": "Idle", "length": 1, "loop": true}]})",
            "marker", error);
        for (int i = 0; i < 35; ++i) {
            SceneObject* b =
                make_button("Mission " + std::to_string(i + 1), s->campaign_mode_panel.get());
            s->Levels.push_back(ref(b));
            // The mark starts hidden and blue, so the painting test can see that the opening both
            // shows it and turns it white.
            SceneObject* mark = make("Mark", b, false);
            mark->add_component<Image>()->color = Color{0, 0, 1, 1};
            mark->add_component<Animator>()->set_controller(controller);
            s->LevelButtonsToBeAnimate.push_back(ref(mark));
        }
        for (int i = 0; i < 14; ++i) {
            SceneObject* b =
                make_button("Arcade " + std::to_string(i + 1), s->arcade_mode_panel.get());
            s->arcade_Levels.push_back(ref(b));
            SceneObject* mark = make("Mark", b);
            // "unset" is none of the sprites configured above, so a mark that still has it was not
            // written to.
            mark->add_component<Image>()->sprite = "unset";
            s->arcade_LevelButtonsToBeAnimate.push_back(ref(mark));
        }
        for (int i = 0; i < 7; ++i) {
            SceneObject* b =
                make_button("Brave " + std::to_string(i + 1), s->brave_mode_panel.get());
            s->brave_Levels.push_back(ref(b));
            SceneObject* mark = make("Mark", b);
            mark->add_component<Image>()->sprite = "unset";
            s->brave_LevelButtonsToBeAnimate.push_back(ref(mark));
        }
        s->ScrollBarOfLevels = ref(make("Campaign bar")->add_component<Scrollbar>());
        s->ScrollBarOfLevels_arcade = ref(make("Arcade bar")->add_component<Scrollbar>());

        s->campaign_mode_btn__4highlighter = ref(make_tab("Campaign tab"));
        s->arcade_mode_btn_4highlighter = ref(make_tab("Arcade tab"));
        s->brave_mode_btn_4highlighter = ref(make_tab("Brave tab"));
        // These two objects stand for the locks on the modes and are expected to be visible as
        // long as the mode is closed.
        s->arcade_mode_btn = ref(make("Arcade lock"));
        s->brave_mode_btn = ref(make("Brave lock"));
        s->modes_unlock_prmt_panel = ref(make_prompt("Unlock prompt"));
        s->modes_locked_prmt_panel = ref(make_prompt("Locked prompt"));

        // The panel starts shown because a matching recommendation hides it. If it started hidden,
        // a match could not be told from no match.
        s->RecommendationPanel = ref(make("Recommendation"));
        s->RecText = ref(make("Recommendation text")->add_component<Text>());
        s->HighlightedScope = ref(make("Scope mark", nullptr, false));
        s->HighlightedMuzzle = ref(make("Muzzle mark", nullptr, false));
        s->HighlightedMagazine = ref(make("Magazine mark", nullptr, false));
        s->HighlightedAmmo = ref(make("Ammo mark", nullptr, false));
        s->play_btn_highlighter = ref(make("Play highlight", nullptr, false));
        s->LeftButton = ref(make("Left"));
        s->RightButton = ref(make("Right"));
        // The loading objects start in their state before play: camera and loading canvas off,
        // main canvas on. Starting a mission reverses all three.
        s->LoadingCamera = ref(make("Loading Camera", nullptr, false));
        s->main_canvas = ref(make("Canvas"));
        s->loading_canvas = ref(make("Loading Canvas", nullptr, false));
        return s;
    }
    // Built and through its opening sequence and first frame.
    MyLevelSelection* open() {
        MyLevelSelection* s = build();
        // One frame runs the start and the opening sequence. The delayed setting of the scroll
        // bars is still to come after it.
        frames(1);
        return s;
    }

    static std::string prompt_text(const Ref<SceneObject>& panel) {
        return panel->child(0)->child(0)->get_component<Text>()->text;
    }
    static Color tint_of(const Ref<SceneObject>& o) { return o->get_component<Image>()->color; }
    static std::string sprite_of(const Ref<SceneObject>& o) {
        return o->get_component<Image>()->sprite;
    }
    static bool clickable(const Ref<SceneObject>& o) {
        return o->get_component<Button>()->interactable;
    }
    static bool work(const Ref<SceneObject>& mark) {
        return mark->get_component<Animator>()->get_bool("work");
    }

    // Receives the message when the controller or a links text fails to parse.
    std::string error;
    SceneObject* central = nullptr;
    _ads_manager* ads = nullptr;
};

TEST_F(Selection, ScrollPositionsFollowTheCompletionCounters) {
    struct Case {
        int complete;
        float value; // negative: the bar stays where it is
    };
    // The cases are the first and last counter of each band. A counter of 20, for example, lies
    // between 17 and 24 and gives 0.5868088. Outside 0 to 35 the result is negative, which leaves
    // the bar alone.
    for (const Case& c :
         {Case{0, 0}, Case{5, 0}, Case{6, 0.2075652f}, Case{12, 0.2075652f}, Case{13, 0.3763355f},
          Case{16, 0.3763355f}, Case{17, 0.5868088f}, Case{24, 0.5868088f}, Case{25, 0.7747092f},
          Case{30, 0.7747092f}, Case{31, 1}, Case{35, 1}, Case{36, -1}, Case{-1, -1}})
        EXPECT_FLOAT_EQ(MyLevelSelection::campaign_scroll_value(c.complete), c.value) << c.complete;
    // The arcade steps have no upper limit: from 13 on the value stays 1, even at 40.
    for (const Case& c :
         {Case{0, 0}, Case{2, 0}, Case{3, 0.191257f}, Case{4, 0.191257f}, Case{5, 0.3789732f},
          Case{6, 0.3789732f}, Case{7, 0.5794711f}, Case{8, 0.5794711f}, Case{9, 0.7070586f},
          Case{10, 0.7070586f}, Case{11, 0.907309f}, Case{12, 0.907309f}, Case{13, 1}, Case{40, 1}})
        EXPECT_FLOAT_EQ(MyLevelSelection::arcade_scroll_value(c.complete), c.value) << c.complete;
}

TEST_F(Selection, TheBarsAreSetShortlyAfterOpeningAndAnOldCounterLeavesTheCampaignBarAlone) {
    Prefs::set_int(keys::level_complete, 20);
    Prefs::set_int(keys::level_complete_arcade, 9);
    MyLevelSelection* s = open();
    EXPECT_FLOAT_EQ(s->ScrollBarOfLevels->value(), 0) << "delayed by 0.05 s";
    // 0.1 s is past the delay of 0.05 s. The counters 20 and 9 then give the campaign and arcade
    // values of their bands.
    run_for(0.1);
    EXPECT_FLOAT_EQ(s->ScrollBarOfLevels->value(), 0.5868088f);
    EXPECT_FLOAT_EQ(s->ScrollBarOfLevels_arcade->value(), 0.7070586f);

    // 0.3 is not the value of any band, so reading it back shows that the bar was not written.
    s->ScrollBarOfLevels->set_value(0.3f);
    Prefs::set_int(keys::level_complete, 36); // above the clamp, between a win and the next visit
    s->SetScrollBar();
    EXPECT_FLOAT_EQ(s->ScrollBarOfLevels->value(), 0.3f);
}

TEST_F(Selection, MissionButtonsArePaintedByProgress) {
    struct Case {
        int campaign, arcade, brave;
        int shown_campaign; // the counter after the clamp
    };
    // The rows are a new player, a player midway, one at the last mission of all three modes, and
    // one beyond it. The last row stores 40, 20 and 9, which are treated as 34, 13 and 6, the last
    // index of each list.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{7, 5, 3, 7}, Case{34, 13, 6, 34}, Case{40, 20, 9, 34}}) {
        start_over();
        Prefs::set_int(keys::level_complete, c.campaign);
        Prefs::set_int(keys::level_complete_arcade, c.arcade);
        Prefs::set_int(keys::level_complete_brave, c.brave);
        MyLevelSelection* s = open();
        EXPECT_EQ(Prefs::get_int(keys::level_complete), c.shown_campaign);
        for (int i = 0; i < 35; ++i) {
            const Ref<SceneObject>& b = s->Levels[static_cast<size_t>(i)];
            // Missions below the counter are cleared, the one equal to it is next to play, and the
            // rest are locked. At 7, buttons 0 to 6 are cleared, 7 is to play, and 8 to 34 are
            // locked and cannot be clicked.
            const Color want = i < c.shown_campaign    ? cleared
                               : i == c.shown_campaign ? toplay
                                                       : locked;
            EXPECT_EQ(tint_of(b), want) << "campaign " << i << " at " << c.campaign;
            EXPECT_EQ(clickable(b), i <= c.shown_campaign)
                << "campaign " << i << " at " << c.campaign;
            EXPECT_TRUE(s->LevelButtonsToBeAnimate[static_cast<size_t>(i)]->active_self());
            EXPECT_EQ(tint_of(s->LevelButtonsToBeAnimate[static_cast<size_t>(i)]), white);
        }
        // The same limits as the screen applies are worked out here, so the loops below compare
        // with the effective counters and not with the stored ones.
        const int arcade = std::min(c.arcade, 13), brave = std::min(c.brave, 6);
        for (int i = 0; i < 14; ++i) {
            const Ref<SceneObject>& b = s->arcade_Levels[static_cast<size_t>(i)];
            EXPECT_EQ(sprite_of(b), i < arcade    ? "a_cleared"
                                    : i == arcade ? "a_toplay"
                                                  : "a_locked")
                << "arcade " << i;
            EXPECT_EQ(clickable(b), i <= arcade) << "arcade " << i;
        }
        for (int i = 0; i < 7; ++i) {
            const Ref<SceneObject>& b = s->brave_Levels[static_cast<size_t>(i)];
            EXPECT_EQ(sprite_of(b), i < brave    ? "b_cleared"
                                    : i == brave ? "b_toplay"
                                                 : "b_locked")
                << "brave " << i;
            EXPECT_EQ(clickable(b), i <= brave) << "brave " << i;
        }
    }
}

TEST_F(Selection, TheChosenMissionIsMarkedInEachMode) {
    // This marks a player who is not new. With the key at 0 the opening would write level_num as 0
    // instead of choosing the next mission.
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::level_complete, 4);
    Prefs::set_int(keys::level_complete_arcade, 3);
    Prefs::set_int(keys::mode_arcade_lock, 1);
    MyLevelSelection* s = open();
    // Opening campaign chose the next mission to play.
    EXPECT_EQ(Prefs::get_int(keys::level_num), 5) << "index + 1 until play";
    // Four missions are complete, so the next one has index 4 and number 5, and its mark alone is
    // animated.
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(work(s->LevelButtonsToBeAnimate[static_cast<size_t>(i)]), i == 4) << i;

    s->set_level_number(2);
    // The argument is a mission number counted from 1, so 2 animates the mark at index 1. Unlike
    // the opening, this call also hides the other marks.
    s->LevelAnimate(2);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(work(s->LevelButtonsToBeAnimate[static_cast<size_t>(i)]), i == 1) << i;
        EXPECT_EQ(s->LevelButtonsToBeAnimate[static_cast<size_t>(i)]->active_self(), i == 1) << i;
    }

    s->open_arcade_mode_fun();
    EXPECT_EQ(Prefs::get_int(keys::level_num_arcade), 4);
    // With the counter at 3, choosing mission 6 gives index 5 the to-play sprite. Choosing mission
    // 2 then gives it to index 1 and sets indexes 0, 2 and 3 to cleared. The repainting stops at
    // the counter, so index 5 is not taken back.
    s->set_level_number(6);
    s->set_level_number(2);
    std::vector<std::string> marks;
    for (const auto& m : s->arcade_LevelButtonsToBeAnimate)
        marks.push_back(sprite_of(m));
    // Mission 2 chosen; the others up to the counter read cleared; the rest are left as they were.
    const std::vector<std::string> expected{
        "a_cleared", "a_toplay", "a_cleared", "a_cleared", "unset", "a_toplay", "unset",
        "unset",     "unset",    "unset",     "unset",     "unset", "unset",    "unset"};
    EXPECT_EQ(marks, expected) << "mission 6 keeps its mark: it is above the counter";
    EXPECT_EQ(Prefs::get_int(keys::level_num_arcade), 2);
    EXPECT_EQ(Prefs::get_int(keys::level_num), 2) << "the campaign key is not touched in arcade";
}

TEST_F(Selection, ModesOpenByCampaignWinsWithTheirPrompts) {
    struct Case {
        int complete, brave_lock, arcade_lock, migration;
        int brave_after, arcade_after, migration_after;
        const char* prompt; // empty: none shown
    };
    // Brave opens at 9 wins and arcade at 29, and the rows at 8 and 28 stand just below. A row
    // gives the counter, the two lock keys and the migration key, then the same three keys as
    // expected after opening. The migration text appears for a stored 1, which becomes 2, so the
    // next visit stays silent.
    const Case cases[] = {
        {8, 0, 0, 0, 0, 0, 0, ""},
        {9, 0, 0, 0, 1, 0, 0, "Brave heart missions unlocked"},
        {9, 1, 0, 0, 1, 0, 0, ""}, // shown once
        {28, 1, 0, 0, 1, 0, 0, ""},
        {29, 1, 0, 0, 1, 1, 0, "Arcade missions unlocked"},
        {29, 0, 0, 0, 1, 1, 0, "Arcade missions unlocked"}, // both at once: the later text stays
        {34, 1, 1, 1, 1, 1, 2,
         "brave heart mode is unlocked. special missions are shifted to seperate arcade mode, "
         "enjoy update"},
        {34, 1, 1, 2, 1, 1, 2, ""},
    };
    for (const Case& c : cases) {
        // The lock keys are written by the opening itself, so a row needs an empty store to begin
        // from.
        start_over();
        Prefs::set_int(keys::level_complete, c.complete);
        Prefs::set_int(keys::mode_brave_heart_lock, c.brave_lock);
        Prefs::set_int(keys::mode_arcade_lock, c.arcade_lock);
        Prefs::set_int(keys::modes_unlocked_prompt, c.migration);
        MyLevelSelection* s = open();
        const std::string at = "at " + std::to_string(c.complete);
        EXPECT_EQ(Prefs::get_int(keys::mode_brave_heart_lock), c.brave_after) << at;
        EXPECT_EQ(Prefs::get_int(keys::mode_arcade_lock), c.arcade_after) << at;
        EXPECT_EQ(Prefs::get_int(keys::modes_unlocked_prompt), c.migration_after) << at;
        // An empty text begins with the terminating zero, so this comparison asks whether a prompt
        // is expected at all.
        EXPECT_EQ(s->modes_unlock_prmt_panel->active_self(), *c.prompt != 0) << at;
        if (*c.prompt) {
            EXPECT_EQ(prompt_text(s->modes_unlock_prmt_panel), c.prompt) << at;
        }
        // A lock key of 0 means closed and 1 means open, so the lock object is visible exactly
        // when the key is 0.
        EXPECT_EQ(s->brave_mode_btn->active_self(), c.brave_after == 0) << at;
        EXPECT_EQ(s->arcade_mode_btn->active_self(), c.arcade_after == 0) << at;
    }
}

TEST_F(Selection, ALockedModeOnlyShowsItsPrompt) {
    MyLevelSelection* s = open();
    s->open_arcade_mode_fun();
    EXPECT_EQ(MyLevelSelection::game_mode_number, 0);
    EXPECT_TRUE(s->modes_locked_prmt_panel->active_self());
    // Just the number of wins needed is looked for, so the wording around it can change without
    // breaking the test.
    EXPECT_NE(prompt_text(s->modes_locked_prmt_panel).find("29"), std::string::npos);
    EXPECT_TRUE(s->campaign_mode_panel->active_self());
    EXPECT_FALSE(s->arcade_mode_panel->active_self());

    // The first prompt is closed so that the check after the brave call cannot pass on the panel
    // left over from arcade.
    s->close_modes_locked_prmt_panel();
    s->open_brave_mode_fun();
    EXPECT_EQ(MyLevelSelection::game_mode_number, 0);
    EXPECT_TRUE(s->modes_locked_prmt_panel->active_self());
    // The spaces around the 9 keep the arcade number 29 from matching.
    EXPECT_NE(prompt_text(s->modes_locked_prmt_panel).find(" 9 "), std::string::npos);
}

TEST_F(Selection, AnOpenModeShowsItsPanelAndHighlightsItsTab) {
    Prefs::set_int(keys::mode_brave_heart_lock, 1);
    MyLevelSelection* s = open();
    s->open_brave_mode_fun();
    EXPECT_EQ(MyLevelSelection::game_mode_number, 2);
    EXPECT_FALSE(s->campaign_mode_panel->active_self());
    EXPECT_FALSE(s->arcade_mode_panel->active_self());
    EXPECT_TRUE(s->brave_mode_panel->active_self());
    // No brave mission is complete, so the opened mode chooses index 0, stored as number 1.
    EXPECT_EQ(Prefs::get_int(keys::level_num_brave), 1);
    // The tabs are listed by mode number, 0 campaign, 1 arcade and 2 brave, so the loop index can
    // be compared with the mode.
    const Ref<SceneObject>* tabs[] = {&s->campaign_mode_btn__4highlighter,
                                      &s->arcade_mode_btn_4highlighter,
                                      &s->brave_mode_btn_4highlighter};
    for (int i = 0; i < 3; ++i) {
        SceneObject* tab = tabs[i]->get();
        EXPECT_EQ(tab->get_component<Image>()->sprite, i == 2 ? "tab_on" : "tab_off") << i;
        // The highlighted tab has black text and the other two have white.
        const Color shown = i == 2 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
        EXPECT_EQ(tab->child(0)->get_component<Text>()->color, shown) << i;
    }
}

TEST_F(Selection, TheUnlockPromptButtonOpensTheModeJustEarned) {
    struct Case {
        int complete;
        int mode;
    };
    // The button leads to brave at 9 and 10 wins and to arcade at 29. At 11 the brave mode is no
    // longer the one just earned, so the screen stays in campaign.
    for (const Case& c : {Case{9, 2}, Case{10, 2}, Case{11, 0}, Case{29, 1}}) {
        start_over();
        // The mode is static and the row before left it at 2, which would spoil the case that
        // expects 0.
        MyLevelSelection::game_mode_number = 0;
        Prefs::set_int(keys::level_complete, c.complete);
        MyLevelSelection* s = open();
        s->open_modes_upon_unlock();
        EXPECT_EQ(MyLevelSelection::game_mode_number, c.mode) << c.complete;
    }
}

TEST_F(Selection, TheOpeningSequenceOpensTheModeOfTheLastVisit) {
    Prefs::set_int(keys::mode_arcade_lock, 1);
    // The mode has to be set before open(), because the opening sequence reads it to decide which
    // panel to show.
    MyLevelSelection::game_mode_number = 1;
    MyLevelSelection* s = open();
    EXPECT_TRUE(s->arcade_mode_panel->active_self());
    EXPECT_FALSE(s->campaign_mode_panel->active_self());
    // The arrow buttons are expected to be put away when the screen opens in arcade.
    EXPECT_FALSE(s->LeftButton->active_self());
    EXPECT_FALSE(s->RightButton->active_self());
}

TEST_F(Selection, RecommendationsForTheStartingRifle) {
    struct Case {
        int scope, magazine, muzzle, ammo, complete, gun;
        const char* text; // empty: untouched
        std::vector<std::string> marks;
    };
    // The texts are compared exactly, with the two spaces included. The cases keep bare pointers
    // into these strings, so the strings must outlive the table and stay unchanged.
    const std::string scope = "It is recommend to upgrade your gun's  Scope";
    const std::string magazine = "It is recommend to upgrade your gun's  Magazine";
    const std::string muzzle =
        "It is recommend to upgrade your gun's  Muzzle to increase the Range";
    const std::string ammo = "It is recommend to upgrade your gun's  Ammo to increase the Damage";
    // The level columns run scope, magazine, muzzle, ammo, which is not the order of the marks in
    // the component. Several marks can be lit at once, but there is a single text: at 8 wins with
    // all parts at 0, magazine and muzzle are both marked while the text names the muzzle.
    // Neighbouring rows stand on either side of a threshold, such as scope 1 at 9 and at 10 wins,
    // or ammo 1 at 29 and at 30.
    const Case cases[] = {
        {0, 0, 0, 0, 2, 0, "", {}},
        {0, 0, 0, 0, 3, 0, scope.c_str(), {}},
        {0, 0, 0, 0, 8, 0, muzzle.c_str(), {"Magazine mark", "Muzzle mark"}},
        {1, 3, 3, 3, 9, 0, "", {}},
        {1, 3, 3, 3, 10, 0, scope.c_str(), {"Scope mark"}},
        {3, 1, 3, 3, 13, 0, magazine.c_str(), {"Magazine mark"}},
        {3, 3, 3, 0, 14, 0, ammo.c_str(), {"Ammo mark"}},
        {3, 3, 3, 1, 29, 0, "", {}},
        {3, 3, 3, 1, 30, 0, ammo.c_str(), {"Ammo mark"}},
        {2,
         2,
         2,
         1,
         34,
         0,
         ammo.c_str(),
         {"Scope mark", "Muzzle mark", "Magazine mark", "Ammo mark"}},
        {0, 0, 0, 0, 20, 1, "", {}}, // another rifle: no recommendation
    };
    for (const Case& c : cases) {
        start_over();
        Prefs::set_int(keys::GunScope1, c.scope);
        Prefs::set_int(keys::GunMagazine1, c.magazine);
        Prefs::set_int(keys::GunMuzzle1, c.muzzle);
        Prefs::set_int(keys::GunAmmo1, c.ammo);
        Prefs::set_int(keys::level_complete, c.complete);
        Prefs::set_int(keys::gun, c.gun);
        // build() is used instead of open() because the marker text has to be in place before the
        // opening sequence may overwrite it.
        MyLevelSelection* s = build();
        s->RecText->text = "untouched";
        frames(1);
        const std::string at = "at " + std::to_string(c.complete);
        EXPECT_EQ(s->RecText->text, *c.text ? c.text : "untouched") << at;
        EXPECT_EQ(s->RecommendationPanel->active_self(), *c.text == 0)
            << at << ": a match hides the panel";
        std::vector<std::string> shown;
        for (const Ref<SceneObject>* m : {&s->HighlightedScope, &s->HighlightedMuzzle,
                                          &s->HighlightedMagazine, &s->HighlightedAmmo})
            if ((*m)->active_self()) shown.push_back((*m)->name);
        std::vector<std::string> want = c.marks;
        // Both lists are sorted because the order in which the marks are collected differs from
        // the order written in the table.
        std::sort(want.begin(), want.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, want) << at;
    }
}

// A small mission table whose index 1 of every mode is still to be authored and 0 and 2 are not.
struct SmallMissionTable {
    SmallMissionTable() {
        // The folder is a static setting, so it is set for the lifetime of this object and must be
        // in place before the screen is built.
        DeveloperOverrides::mission_table_folder = VELTRANE_TEST_DATA_DIR "/missions/small";
    }
    // Clearing in the destructor also covers a test that leaves early through a failed ASSERT.
    ~SmallMissionTable() { DeveloperOverrides::mission_table_folder.clear(); }
};

TEST_F(Selection, PlayWritesTheChosenMissionAndLoadsItsSceneBehindTheLoadingCanvas) {
    SmallMissionTable table;
    struct Case {
        int mode;
        float sound;
        const char* key;
        const char* scene;
        // The listener is muted while loading when the stored sound is 1.0, and keeps its volume
        // of 1 when it is 0.5.
        float volume_during_load;
    };
    const Case cases[] = {
        {0, 1.0f, "level_num", "MyLevels", 0},
        {1, 0.5f, "level_num_arcade", "MyLevels", 1},
        {2, 1.0f, "level_num_brave", "MyLevelsairport", 0},
    };
    for (const Case& c : cases) {
        start_over();
        // builds collects the scenes that get built. It is emptied for each row so that the size
        // of 1 checked below counts this row's load alone.
        builds.clear();
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::mode_arcade_lock, 1);
        Prefs::set_int(keys::mode_brave_heart_lock, 1);
        Prefs::set_float(keys::sound, c.sound);
        MyLevelSelection* s = build();
        // The mode's mission text panel, with mission 3 chosen on it.
        SceneObject* panel = make("Texts");
        // One of the three panels is created to suit the mode. The rest of the test uses it
        // through the common base type, so the same steps serve all modes.
        SelectionMissionText* text = nullptr;
        if (c.mode == 0) text = panel->add_component<AnimatedText_campaign>();
        if (c.mode == 1) text = panel->add_component<AnimatedText_arcade>();
        if (c.mode == 2) text = panel->add_component<AnimatedText_brave>();
        // The screen and the text panel both exist by now, so they go through their start in the
        // same frame.
        frames(1);
        if (c.mode == 1) s->open_arcade_mode_fun();
        if (c.mode == 2) s->open_brave_mode_fun();
        // The argument counts from 0, so 2 is mission 3, an entry of the small table that can be
        // played. After play the key holds this index, not the number counted from 1 that it has
        // during selection.
        text->mission_heading(2);
        s->gameplay();
        EXPECT_EQ(Prefs::get_int(c.key), 2) << c.key;
        EXPECT_TRUE(s->LoadingCamera->active_self());
        EXPECT_FALSE(s->main_canvas->active_self());
        EXPECT_TRUE(s->loading_canvas->active_self());
        EXPECT_FLOAT_EQ(AudioListener::volume, c.volume_during_load) << "sound " << c.sound;
        // Brave uses scene index 3 and the other two modes 2, which agrees with the separate scene
        // name in the table.
        EXPECT_EQ(s->_scene_index, c.mode == 2 ? 3 : 2);
        // The two waits enclose the load delay. After 1.45 s the old scene and its banner are
        // still there, and by 1.55 s the banner has been destroyed and the new scene built.
        run_for(1.45);
        EXPECT_EQ(AdCallRecord::count("DestroyBanner"), 0);
        EXPECT_EQ(scene_name(), "Test");
        run_for(0.1);
        EXPECT_EQ(AdCallRecord::count("DestroyBanner"), 1);
        // This has to be an ASSERT, since the next line reads the first entry.
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_EQ(builds[0].name, c.scene);
    }
}

TEST_F(Selection, AMissionStillToBeAuthoredSaysComingSoonAndDoesNotLoad) {
    SmallMissionTable table;
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        start_over();
        builds.clear();
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::mode_arcade_lock, 1);
        Prefs::set_int(keys::mode_brave_heart_lock, 1);
        MyLevelSelection* s = build();
        SceneObject* play = make("Play");
        play->add_component<Button>();
        Text* label = make("Label", play)->add_component<Text>();
        // build() leaves play_btn unset, so the button and its label are wired here, before the
        // first frame.
        s->play_btn = ref(play);
        SceneObject* panel = make("Texts");
        SelectionMissionText* text = nullptr;
        if (mode == 0) text = panel->add_component<AnimatedText_campaign>();
        if (mode == 1) text = panel->add_component<AnimatedText_arcade>();
        if (mode == 2) text = panel->add_component<AnimatedText_brave>();
        frames(1);
        if (mode == 1) s->open_arcade_mode_fun();
        if (mode == 2) s->open_brave_mode_fun();

        // Index 1 is the entry still to be authored in all three modes, so the play button is
        // relabelled and switched off.
        text->mission_heading(1);
        EXPECT_EQ(label->text, "COMING SOON");
        EXPECT_FALSE(play->get_component<Button>()->interactable);
        // Calling gameplay() directly passes by the disabled button, which shows that the
        // operation itself refuses to start.
        s->gameplay();
        EXPECT_FALSE(s->loading_canvas->active_self());
        // Two seconds is longer than the load delay of about 1.5 s, so a load that had been
        // started would have shown up in builds.
        run_for(2);
        EXPECT_TRUE(builds.empty());

        // Going back to a playable mission must restore both the label and the button, or the
        // screen would stay blocked after one look at an unfinished entry.
        text->mission_heading(2);
        EXPECT_EQ(label->text, "PLAY");
        EXPECT_TRUE(play->get_component<Button>()->interactable);
    }
}

TEST_F(Selection, ANewPlayerAlwaysPlaysTheFirstMission) {
    MyLevelSelection* s = build();
    // The user key is left unset, which makes this a new player. A 6 is planted before the opening
    // and again before play, because both steps have to write 0 on their own.
    Prefs::set_int(keys::level_num, 6);
    frames(1);
    EXPECT_EQ(Prefs::get_int(keys::level_num), 0) << "at the opening";
    Prefs::set_int(keys::level_num, 6);
    s->gameplay();
    EXPECT_EQ(Prefs::get_int(keys::level_num), 0) << "again on play";
}

TEST_F(Selection, TheFirstVisitPromotionShowsOneImageAndItsCloseButtonLater) {
    MyLevelSelection* s = open();
    Prefs::set_int(keys::Tutorial_lvl1, 1); // a returning player: the menu stays where it is
    Prefs::set_int(keys::user_first_time, 1);
    MainMenu* menu = make("Menu")->add_component<MainMenu>();
    // The link names are listed in the same order as the promotion images added below, three of
    // each.
    menu->round_lvlSelection_promo_links = {"promo_a", "promo_b", "promo_c"};
    ASSERT_TRUE(Links::load_text(R"({"links": {"promo_a": "https://example.com/a",
        "promo_b": "https://example.com/b", "promo_c": "https://example.com/c"}})",
                                 "t", error))
        << error;
    frames(1);
    // The counts below must start from zero, without the calls that the menu made in its first
    // frame.
    AdCallRecord::reset();   // the menu's opening banner
    s->show_ad_lvlsec_fun(); // no images: only the banner is put away
    EXPECT_EQ(AdCallRecord::count("hideBanner"), 1);
    for (int i = 0; i < 3; ++i) {
        SceneObject* promo = make("Promo " + std::to_string(i));
        make("Image", promo);
        // The close button has to be the second child and start hidden, as the delay check finds
        // it through child(1).
        make("Close", promo, false);
        s->lvl_selct_ads.push_back(ref(promo));
    }
    s->show_ad_lvlsec_fun();
    // Any of the three images may be the one chosen, so the test checks the range and then follows
    // count. These are ASSERTs because count is used as an index right after.
    ASSERT_GE(s->count, 0);
    ASSERT_LT(s->count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->lvl_selct_ads[static_cast<size_t>(i)]->active_self(), i == s->count) << i;
    SceneObject* close = s->lvl_selct_ads[static_cast<size_t>(s->count)]->child(1);
    // The close button appears about 2 s after the promotion: it is still hidden at 1.9 s and
    // visible by 2.1 s.
    run_for(1.9);
    EXPECT_FALSE(close->active_self());
    run_for(0.2);
    EXPECT_TRUE(close->active_self());
    s->show_back_the_baner_ad();
    EXPECT_EQ(AdCallRecord::count("show_Banner_new"), 1);

    // With its link left empty the promotion shows nothing.
    s->close_promotion();
    ASSERT_TRUE(
        Links::load_text(R"({"links": {"promo_a": "", "promo_b": "", "promo_c": ""}})", "t", error))
        << error;
    s->show_ad_lvlsec_fun();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s->lvl_selct_ads[static_cast<size_t>(i)]->active_self()) << i;
    // The links are static, so they are cleared for the tests that follow.
    Links::reset();
}

} // namespace
} // namespace veltrane::test
