/*
 * Puts the pause component into a small mission scene and presses its buttons by calling its
 * methods. The fixture builds the panels, lets everything start, then sets the state of a mission
 * in play; each test changes that state and reads the panels, time scale, preferences, advert
 * calls and requested scenes. Scene loads are refused after their name is noted, so one scene can
 * serve many cases. Much of the behaviour depends on which panel is open, which is why cases set
 * panels before they call a method.
 */
#include "game/menus/pause_game.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/ui/Text.h"
#include "game/missions/mission_briefing_script.h"
#include "game/services/_ads_manager.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// A mission scene in miniature: the pause component with its panels, the result panels, the
// briefing and the advertising layer; scene loads are recorded by name.
class PauseTest : public MissionFixture {
protected:
    // The base fixture's scene is replaced by one with a mission scene's name and index. The
    // services and input are cleared before build(), because the components made there already run
    // a frame.
    void SetUp() override {
        MissionFixture::SetUp();
        Runtime::reset();
        scene = &Runtime::create_scene("MyLevels", 2);
        // The load is refused so that the mission scene stays for the next case.
        Runtime::set_scene_builder([this](std::string_view name, Scene&, std::string& error) {
            loads.emplace_back(name);
            error = "kept by the test";
            return false;
        });
        Ads::reset();
        AdCallRecord::reset();
        LinkOpener::reset();
        Input::reset();
        build();
    }
    // The scene builder captures this fixture and must be removed before it is destroyed. The
    // listener's volume is static, so a test that muted it would otherwise silence the next one.
    void TearDown() override {
        Runtime::set_scene_builder(nullptr);
        Ads::reset();
        AdCallRecord::reset();
        LinkOpener::reset();
        AudioListener::volume = 1;
        MissionFixture::TearDown();
    }
    // Sets the active state before any frame runs, so the components find it when they start.
    static SceneObject* object(const char* name, bool active) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(active);
        return o;
    }
    // Panels that start() should hide begin active, and the coin display that it should show
    // begins hidden, so the first test can see start() at work.
    void build() {
        SceneObject* o = Runtime::create_object("Pause Menu");
        pause = o->add_component<pause_game>();
        pause->controller_panel = ref(controls = object("Controller Panel", true));
        pause->pause_canvas = ref(canvas = object("Pause Canvas", true));
        pause->top_bar = ref(top_bar = object("Top Bar", true));
        pause->loading_canvas = ref(loading = object("Loading", false));
        pause->coins_text = ref(coins = object("Coins", false));
        coins->add_component<Text>();
        pause->FailPanel = ref(fail_panel = object("FailPanel", false));
        pause->CompletePanel = ref(complete_panel = object("CompletePanel", false));
        pause->rateus_panel = ref(rate_panel = object("Rate Us", true));
        // Five stars, the number the rating test expects to be lit at most.
        for (int i = 0; i < 5; ++i)
            pause->white_stars.push_back(ref(object("Star", false)));
        pause->yes_btn = ref(object("Yes", false));
        pause->no_btn = ref(object("No", false));
        pause->later_btn = ref(object("Later", true));
        pause->rate_us_btn = ref(object("Rate", true));
        pause->good_rating_text = ref(object("Good", false));
        pause->bad_rating_text = ref(object("Bad", false));
        pause->rate_us_txt = ref(object("Message", true)->add_component<Text>());
        briefing =
            Runtime::create_object("Mission Briefing")->add_component<mission_briefing_script>();
        ads = Runtime::create_object("_ads_manager")->add_component<_ads_manager>();
        frames(1);
        // The state of play is set after the first frame, so that nothing done while the
        // components start can undo it. Without these three values the back key would be refused.
        briefing->briefing_bool = false;
        Gun::Active = true;
        Prefs::set_int(keys::user, 1);
        // Drops the advert calls made during start-up, so that each test counts only its own.
        AdCallRecord::reset();
    }
    // A whole press with its release; the second frame leaves the key up, so the next call counts
    // as a new press.
    void press_back() {
        Input::queue_key(Key::Escape, true);
        frames(1);
        Input::queue_key(Key::Escape, false);
        frames(1);
    }
    // A requested load reaches the scene builder at the end of a frame, so one frame has to run
    // before the list is read.
    std::string last_load() {
        frames(1);
        return loads.empty() ? "" : loads.back();
    }

    pause_game* pause = nullptr;
    mission_briefing_script* briefing = nullptr;
    _ads_manager* ads = nullptr;
    SceneObject *controls = nullptr, *canvas = nullptr, *top_bar = nullptr, *loading = nullptr,
                *coins = nullptr, *fail_panel = nullptr, *complete_panel = nullptr,
                *rate_panel = nullptr;
    std::vector<std::string> loads;
};

TEST_F(PauseTest, StartHidesThePauseMenuAndClearsTheStatics) {
    EXPECT_FALSE(canvas->active_self());
    EXPECT_FALSE(top_bar->active_self());
    EXPECT_TRUE(coins->active_self());
    EXPECT_FALSE(pause->later_btn->active_self());
    EXPECT_FALSE(pause->rate_us_btn->active_self());
    EXPECT_EQ(pause_game::instance.get(), pause);
    // The flags are static and would carry over from one scene to the next, so a second
    // component's start has to clear them again.
    pause_game::gun_up = pause_game::level_panel = true;
    pause->pause_bool = true;
    SceneObject* again = Runtime::create_object("Second Pause");
    again->add_component<pause_game>();
    frames(1);
    EXPECT_FALSE(pause_game::gun_up);
    EXPECT_FALSE(pause_game::level_panel);
}

// Pausing is refused while any one of five states holds. Each case sets a single one, then tries
// both the key and the button's method, which are bound by the same conditions.
TEST_F(PauseTest, TheBackKeyTogglesOnlyDuringPlay) {
    struct Case {
        const char* state;
        std::function<void()> set;
    };
    const Case refused[] = {
        {"briefing", [this] { briefing->briefing_bool = true; }},
        {"new player", [] { Prefs::set_int(keys::user, 0); }},
        {"rifle down", [] { Gun::Active = false; }},
        {"failure panel", [this] { fail_panel->set_active(true); }},
        {"success panel", [this] { complete_panel->set_active(true); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.state);
        c.set();
        press_back();
        pause->pause_game_fun();
        frames(1);
        EXPECT_FALSE(pause->PauseFlag);
        EXPECT_FALSE(canvas->active_self());
        EXPECT_EQ(Time::time_scale, 1.0f);
        // Back to play for the next case.
        briefing->briefing_bool = false;
        Prefs::set_int(keys::user, 1);
        Gun::Active = true;
        fail_panel->set_active(false);
        complete_panel->set_active(false);
    }
    // No advert over the whole loop also rules out a pause that opened on the key and was closed
    // again by the method call before the check.
    EXPECT_EQ(AdCallRecord::count("Pause_ad"), 0);
    press_back();
    EXPECT_TRUE(pause->PauseFlag);
    EXPECT_TRUE(pause->pause_bool);
    EXPECT_TRUE(canvas->active_self());
    EXPECT_FALSE(controls->active_self());
    EXPECT_EQ(Time::time_scale, 0.0f);
    // The key still works with the time scale at zero, as input is read per frame and not by game
    // time.
    press_back();
    EXPECT_FALSE(pause->PauseFlag);
    EXPECT_TRUE(pause->pause_bool); // stays set until the next start
    EXPECT_FALSE(canvas->active_self());
    EXPECT_TRUE(controls->active_self());
    EXPECT_EQ(Time::time_scale, 1.0f);
}

// Only a setting of exactly 1 is silenced during the pause and brought back afterwards; a player
// who chose 0.7 keeps hearing 0.7.
TEST_F(PauseTest, OnlyTheFullSoundSettingIsMutedWhilePaused) {
    struct Case {
        float sound, paused, resumed;
    };
    for (const Case c : {Case{1.0f, 0.0f, 1.0f}, Case{0.7f, 0.7f, 0.7f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.sound);
        Prefs::set_float(keys::sound, c.sound);
        // The listener is set to the stored value by hand, so any difference seen afterwards comes
        // from pause() or resume_game().
        AudioListener::volume = c.sound;
        pause->pause();
        EXPECT_FLOAT_EQ(AudioListener::volume, c.paused);
        pause->resume_game();
        EXPECT_FLOAT_EQ(AudioListener::volume, c.resumed);
    }
}

// Both ways of pausing show the banner, but the one used on returning to the game leaves out
// Pause_ad. The record is compared as a whole, so the order of the calls counts too.
TEST_F(PauseTest, TheFocusReturnPauseAsksForNoAdvert) {
    pause->pause_after_game_hide();
    EXPECT_TRUE(pause->PauseFlag);
    EXPECT_EQ(AdCallRecord::all(), (std::vector<std::string>{"show_Banner_new"}));
    pause->resume_game();
    pause->pause();
    EXPECT_EQ(AdCallRecord::all(), (std::vector<std::string>{"show_Banner_new", "hideBanner",
                                                             "show_Banner_new", "Pause_ad"}));
}

// The amount changes after start-up and one frame is enough to show it, so the text is refreshed
// while the scene runs.
TEST_F(PauseTest, CoinTextsFollowTheStore) {
    Prefs::set_int(keys::coins, 2750);
    frames(1);
    EXPECT_EQ(coins->get_component<Text>()->text, "2750");
}

// The scene depends on the mode, on whether the player is new, and on how the mission ended. Brave
// heart missions go to MyLevelsairport and the other modes to MyLevels. A new player who fails the
// first mission goes to MyLevelsairport again, while one who succeeded goes on to MyLevels; both
// have the tutorial mark taken back to 0.
TEST_F(PauseTest, RestartGoesToTheScenePlayingTheMissionAgain) {
    enum class From { Pause, Failure, Success };
    struct Case {
        const char* name;
        // Failure is the case with neither the pause canvas nor the success panel open: the
        // component recognises it by their absence, as the failure panel is not opened here.
        From from;
        int mode, user, tutorial, level;
        const char* scene;
        // The number of Comp_ad calls expected; a restart makes one after a failure and none from
        // the pause or the success panel.
        int comp_ads;
        int tutorial_after;
    };
    const Case cases[] = {
        {"pause, campaign", From::Pause, campaign_mode, 1, 1, 4, "MyLevels", 0, 1},
        {"pause, brave heart", From::Pause, brave_heart_mode, 1, 1, 4, "MyLevelsairport", 0, 1},
        {"failure, arcade", From::Failure, arcade_mode, 1, 1, 4, "MyLevels", 1, 1},
        {"failure, new player's first", From::Failure, campaign_mode, 0, 1, 0, "MyLevelsairport", 1,
         0},
        {"success, new player's first", From::Success, campaign_mode, 0, 1, 0, "MyLevels", 0, 0},
        {"success, brave heart", From::Success, brave_heart_mode, 1, 1, 2, "MyLevelsairport", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdCallRecord::reset();
        MyLevelSelection::game_mode_number = c.mode;
        Prefs::set_int(keys::user, c.user);
        Prefs::set_int(keys::Tutorial_lvl1, c.tutorial);
        Prefs::set_int(keys::level_num, c.level);
        // Starting from 2 and expecting 3 shows that a restart counts one try. The 6 rounds stored
        // as ammo have to turn up under ammo_pack, which carries them into the restarted mission.
        Prefs::set_int(keys::try_counter, 2);
        Prefs::set_int(keys::ammo, 6);
        canvas->set_active(c.from == From::Pause);
        complete_panel->set_active(c.from == From::Success);
        // Time is stopped as on a real pause or result screen, so the later check for 1 proves
        // that leaving starts it again.
        Time::time_scale = 0;
        pause->restart_level();
        EXPECT_EQ(Time::time_scale, 1.0f);
        EXPECT_EQ(Prefs::get_int(keys::try_counter), 3);
        EXPECT_EQ(Prefs::get_int(keys::ammo_pack), 6);
        EXPECT_EQ(Prefs::get_int(keys::Tutorial_lvl1), c.tutorial_after);
        EXPECT_EQ(AdCallRecord::count("Comp_ad"), c.comp_ads);
        EXPECT_EQ(AdCallRecord::count("DestroyBanner"), 1);
        EXPECT_TRUE(loading->active_self());
        EXPECT_EQ(last_load(), c.scene);
    }
}

// A negative count is first taken as zero and then raised by one, so -5 gives 1 and not -4.
TEST_F(PauseTest, ANegativeTryCountRestartsFromZero) {
    Prefs::set_int(keys::try_counter, -5);
    pause->restart_level();
    EXPECT_EQ(Prefs::get_int(keys::try_counter), 1);
}

// Every button ends in the menu scene, but with different advert calls on the way. The banner is
// destroyed when leaving from the pause or the failure panel; the levels button asks for nothing
// and sets DummyStats to 1 instead.
TEST_F(PauseTest, HomeAndLevelsLeaveForTheMenu) {
    enum class Button { Home, HomeFailed, Levels };
    struct Case {
        const char* name;
        Button button;
        bool success;
        // The exact calls in their order, so an extra or misplaced one fails the case.
        std::vector<std::string> ads;
        int dummy_stats;
    };
    const std::vector<Case> cases = {
        {"home from the pause", Button::Home, false, {"DestroyBanner"}, 0},
        {"home from the success panel", Button::Home, true, {"Comp_ad"}, 0},
        {"home from the failure panel", Button::HomeFailed, false, {"Comp_ad", "DestroyBanner"}, 0},
        {"levels", Button::Levels, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdCallRecord::reset();
        GameStat::DummyStats = 0;
        complete_panel->set_active(c.success);
        // Stopped again in each pass, because the previous case has already set it back to 1.
        Time::time_scale = 0;
        switch (c.button) {
        case Button::Home:
            pause->load_home();
            break;
        case Button::HomeFailed:
            pause->load_home_failed();
            break;
        case Button::Levels:
            pause->load_levels();
            break;
        }
        EXPECT_EQ(Time::time_scale, 1.0f);
        EXPECT_EQ(AdCallRecord::all(), c.ads);
        EXPECT_EQ(GameStat::DummyStats, c.dummy_stats);
        EXPECT_EQ(last_load(), "Menu Scene");
    }
}

// After mission 35 of the campaign the promotion stands in the way of both buttons: the press is
// only remembered in the briefing's flags, and no scene is requested. The adverts that normally go
// with leaving are held back too.
TEST_F(PauseTest, AfterTheLastCampaignMissionHomeAndRestartOpenThePromotion) {
    SceneObject* image = object("Promo", false);
    briefing->cross_promo_init_imgs = {ref(image)};
    briefing->cross_promo_init_links = {"https://example.com/more"};
    Prefs::set_int(keys::level_num, 35);
    complete_panel->set_active(true);
    // From the success panel next() acts like Home here, which is why the home flag is the one
    // that goes up.
    pause->next();
    EXPECT_TRUE(pause_game::level_panel);
    EXPECT_TRUE(image->active_self());
    EXPECT_TRUE(briefing->home_promo_pressed);
    EXPECT_EQ(AdCallRecord::count("Comp_ad"), 0);
    // The promotion is still open, so this press sets its own flag and does not replace the
    // earlier one with a load.
    pause->restart_level();
    EXPECT_TRUE(briefing->restart_promo_pressed);
    EXPECT_EQ(AdCallRecord::count("DestroyBanner"), 0);
    EXPECT_EQ(last_load(), "");
    // The loading cover goes after its three seconds when no scene took over.
    EXPECT_TRUE(loading->active_self());
    EXPECT_FALSE(coins->active_self());
    // The cover hides the coin display while it is up. Normally the new scene replaces both; here
    // none does, so the cover has to take itself away and bring the coins back.
    advance(pause_game::loading_cover_seconds + 0.05);
    EXPECT_FALSE(loading->active_self());
    EXPECT_TRUE(coins->active_self());
}

// An image alone is not enough to open the promotion. It stays hidden and the press does what it
// does after any other mission, without waiting for a further click.
TEST_F(PauseTest, AfterTheLastCampaignMissionAPromotionWithoutItsLinkIsSkipped) {
    SceneObject* image = object("Promo", false);
    briefing->cross_promo_init_imgs = {ref(image)};
    briefing->cross_promo_init_links = {""};
    Prefs::set_int(keys::level_num, 35);
    complete_panel->set_active(true);
    pause->next();
    EXPECT_FALSE(image->active_self());
    EXPECT_EQ(last_load(), "Menu Scene") << "Home goes on at once";
}

// Four stars are the dividing line: up to three the player is asked for feedback with yes and no,
// from four on the store is offered. The cases share one component, so each call must also undo
// the buttons and texts of the other branch.
TEST_F(PauseTest, TheRatingStarsPickTheFeedbackOrTheStore) {
    struct Case {
        int count;
        // Lit stars, counted one by one below, because the number and not just the last star has
        // to match.
        int stars;
        bool store; // later and rate shown, the good text; else yes and no, the bad text
        const char* text;
        const char* store_page = "market://details?id=example";
    };
    const Case cases[] = {
        {1, 1, false, " Please give us feedback to help us improve"},
        {3, 3, false, " Please give us feedback to help us improve"},
        {4, 4, true, " Awesome! Please rate our game on Play Store"},
        {5, 5, true, " Awesome! Please rate our game on Play Store"},
        {5, 5, true, " Awesome! Thank you for playing", ""}, // no store: no Rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.store_page);
        pause->store_page = c.store_page;
        pause->rate_us_count(c.count);
        int lit = 0;
        for (const auto& star : pause->white_stars)
            lit += star->active_self() ? 1 : 0;
        EXPECT_EQ(lit, c.stars);
        EXPECT_EQ(pause->later_btn->active_self(), c.store);
        // The Rate button needs both a good rating and a store page to open; Later depends on the
        // rating alone.
        EXPECT_EQ(pause->rate_us_btn->active_self(), c.store && *c.store_page != 0);
        EXPECT_EQ(pause->good_rating_text->active_self(), c.store);
        EXPECT_EQ(pause->yes_btn->active_self(), !c.store);
        EXPECT_EQ(pause->no_btn->active_self(), !c.store);
        EXPECT_EQ(pause->bad_rating_text->active_self(), !c.store);
        EXPECT_EQ(pause->rate_us_txt->text, c.text);
    }
    // Above five the stars all light and the rest stays as it was.
    pause->rate_us_count(9);
    for (const auto& star : pause->white_stars)
        EXPECT_TRUE(star->active_self());
    EXPECT_TRUE(pause->later_btn->active_self());
}

// The mark goes from 1 to 2, the value that ends the asking. Closing the prompt also brings the
// banner back once.
TEST_F(PauseTest, RateNeverAsksAgainOpensTheStoreAndClosesThePrompt) {
    pause->store_page = "https://store.example/veltrane";
    Prefs::set_int(keys::FirstRate, 1);
    pause->rate_us_count(5);
    pause->Rate();
    EXPECT_EQ(Prefs::get_int(keys::FirstRate), 2);
    EXPECT_EQ(LinkOpener::opened(), (std::vector<std::string>{"https://store.example/veltrane"}));
    EXPECT_FALSE(rate_panel->active_self());
    EXPECT_EQ(AdCallRecord::count("show_Banner_new"), 1);
}

TEST_F(PauseTest, ThePromotionLinkIsTheOneOfThePickedImage) {
    pause->ban_promo_links = {"https://a.example", "https://b.example"};
    // The index counts from zero, so 1 means the second link. The later 7 is past a list of two
    // and must be caught before it is used, which leaves a single opened link in the record.
    pause->cross_promo_banner_val = 1;
    pause->open_promo_ban_links();
    pause->cross_promo_banner_val = 7; // a picked index outside the list opens nothing
    pause->open_promo_ban_links();
    EXPECT_EQ(LinkOpener::opened(), (std::vector<std::string>{"https://b.example"}));
}

} // namespace
} // namespace veltrane::test
