/*
 * Drives _ads_manager against the Ads package and checks what a finished, abandoned or failed
 * advert does to coins, time scale, panels and mission progress. A typical test asks for an
 * advert, either on the layer directly or through the GameStat controller in stat, ends it with
 * Ads::watch_to_end or Ads::close_early, and calls deliver so that the queued call-back reaches
 * the game before the expectations run. AdCallRecord keeps the names of the layer's operations in
 * call order, which is how the outcome tests see what the result flow asked for. Ads,
 * AdCallRecord, ServiceCallbacks and Time are static state, so leftovers of one case reach the
 * next unless they are reset.
 */
#include "game/services/_ads_manager.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/ServiceCallbacks.h"
#include "game/outcome/CompleteMissionAnimatedScore.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace veltrane::test {
namespace {

// Every panel starts hidden, so a panel found active in a test was opened by the code under test.
class AdsManagerTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        Ads::reset();
        // What the game asks of a package that has adverts to show.
        Ads::set_mode(AdMode::Placeholders);
        AdCallRecord::reset();
        ServiceCallbacks::clear();
        // The lines below hang panels on stat, so the controller has to exist first.
        central(1);
        stat->reward_panel = ref(reward_panel = hidden("reward_panel"));
        stat->CompletePanel = ref(hidden("CompletePanel"));
        stat->FailPanel = ref(hidden("FailPanel"));
        stat->skip_level_panel = ref(skip_panel = hidden("skip_level_panel"));
        SceneObject* o = Runtime::create_object("_ads_manager");
        ads = o->add_component<_ads_manager>();
        ads->waiting_panel = ref(waiting = hidden("waiting"));
        frames(1);
    }
    // A focus loss sets the static AudioListener::pause, so it is cleared here even if a test
    // stops before the focus comes back. The mode returns to Offline so that later suites do not
    // inherit placeholder adverts.
    void TearDown() override {
        Ads::reset();
        Ads::set_mode(AdMode::Offline);
        AdCallRecord::reset();
        ServiceCallbacks::clear();
        AudioListener::pause = false;
        MissionFixture::TearDown();
    }
    static SceneObject* hidden(const char* name) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(false);
        return o;
    }
    // The package's call-backs reach the game between frames.
    void deliver() {
        // The order matters: queued call-backs run first, and the frame after them gives the game
        // a turn before the test looks at the result.
        ServiceCallbacks::deliver();
        frames(1);
    }

    // Not owned: the scene object holds the component. A test that destroys the layer must not use
    // this pointer afterwards.
    _ads_manager* ads = nullptr;
    // Kept apart from the controller's own reference, so the panel can still be inspected after
    // the controller is destroyed.
    SceneObject* reward_panel = nullptr;
    SceneObject* skip_panel = nullptr;
    SceneObject* waiting = nullptr;
};

// Kind 1 pays 1000 coins, and only from the call-back of a full viewing: 100 becomes 1100 when
// watched and stays 100 when closed early.
TEST_F(AdsManagerTest, FreeCoinsArePaidOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        int coins_before;
        bool watched;
        int coins_after;
    };
    // Starting at max - 5 there is room for only 5 of the 1000 coins, so the balance has to stop
    // at max; a plain int addition would overflow.
    constexpr int max = std::numeric_limits<int>::max();
    for (const Case& c : {Case{"watched", 100, true, 1100}, Case{"closed early", 100, false, 100},
                          Case{"watched at the limit", max - 5, true, max}}) {
        SCOPED_TRACE(c.name);
        Prefs::set_int(keys::coins, c.coins_before);
        // Starting from 0 tells the two endings apart: a paid video sets the scale to 1, while an
        // early close leaves the 0 it found.
        Time::time_scale = 0;
        ads->show_rewarded_Ad(1);
        ASSERT_TRUE(Ads::showing());
        EXPECT_EQ(ads->pending_kind(), 1);
        EXPECT_TRUE(waiting->active_self());
        c.watched ? Ads::watch_to_end() : Ads::close_early();
        deliver();
        EXPECT_EQ(Prefs::get_int(keys::coins), c.coins_after);
        EXPECT_EQ(Time::time_scale, c.watched ? 1.0f : 0.0f);
        EXPECT_EQ(ads->pending_kind(), 0);
        EXPECT_FALSE(waiting->active_self());
    }
}

// Kind 2 pays no coins here; its reward is the flag on the layer plus the reward panel. The banner
// is raised on Ads directly, so only its removal goes through the layer.
TEST_F(AdsManagerTest, DoubledRewardOpensTheRewardPanelAndSetsTheFlag) {
    Ads::show_banner(BannerKind::Native);
    ads->show_rewarded_Ad(2);
    Ads::watch_to_end();
    deliver();
    EXPECT_TRUE(ads->rewarded_comp_ad_check);
    EXPECT_TRUE(reward_panel->active_self());
    EXPECT_FALSE(Ads::banner_shown());
    EXPECT_EQ(AdCallRecord::count("hideBanner"), 2); // the layer's and the panel's
}

// The flag and the panel belong to the paid call-back, not to the request, so abandoning the video
// must leave both untouched.
TEST_F(AdsManagerTest, DoubledRewardClosedEarlyLeavesTheSuccessPanelAsItWas) {
    ads->show_rewarded_Ad(2);
    Ads::close_early();
    deliver();
    EXPECT_FALSE(ads->rewarded_comp_ad_check);
    EXPECT_FALSE(reward_panel->active_self());
}

// Kind 3 advances the mission: level_num and level_complete both start at 5, and the full viewing
// moves level_complete to 6.
TEST_F(AdsManagerTest, SkipVideoWatchedToTheEndAdvancesTheMission) {
    MyLevelSelection::game_mode_number = campaign_mode;
    Prefs::set_int(keys::level_num, 5);
    Prefs::set_int(keys::level_complete, 5);
    ads->show_rewarded_Ad(3);
    Ads::watch_to_end();
    deliver();
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 6);
}

// A call-back pays only if both its kind and its request number match the pending request, and
// paying uses that request up. In numbers: the two mismatches leave 0 coins and kind 1 pending,
// the real call-back gives 1000, and the repeat leaves 1000.
TEST_F(AdsManagerTest, ACallBackPaysOnlyForThePendingRequestOfItsKindAndOnce) {
    Prefs::set_int(keys::coins, 0);
    ads->show_rewarded_Ad(1);
    // Read while the request is still pending, so that the very same call-back can be replayed
    // after payment.
    const int request = ads->pending_request();
    ads->reward_granted(2, request);     // another kind
    ads->reward_granted(1, request + 1); // another request
    EXPECT_EQ(Prefs::get_int(keys::coins), 0);
    EXPECT_EQ(ads->pending_kind(), 1);
    Ads::watch_to_end();
    deliver();
    EXPECT_EQ(Prefs::get_int(keys::coins), 1000);
    ads->reward_granted(1, request); // the same call-back again
    EXPECT_EQ(Prefs::get_int(keys::coins), 1000);
    // A closed request does not come back to life.
    ads->show_rewarded_Ad(1);
    // This request ends by an early close, so replaying its number must pay nothing even though it
    // was valid once.
    const int lapsed = ads->pending_request();
    Ads::close_early();
    deliver();
    ads->reward_granted(1, lapsed);
    EXPECT_EQ(Prefs::get_int(keys::coins), 1000);
}

// Kind 2 is paid through the outcome controller. With that destroyed while the video runs, neither
// the delivered call-back nor a direct one with the right request number may set the flag or open
// the panel.
TEST_F(AdsManagerTest, NothingIsPaidOnceTheRequesterIsGone) {
    ads->show_rewarded_Ad(2);
    const int request = ads->pending_request();
    Runtime::destroy(&stat->object());
    frames(1);
    Ads::watch_to_end();
    deliver();
    ads->reward_granted(2, request);
    EXPECT_FALSE(ads->rewarded_comp_ad_check);
    EXPECT_FALSE(reward_panel->active_self());
}

// The video outlives the layer here, so the call-back arrives with no layer left to take it. From
// the destroy on, the test reads only Prefs and leaves ads alone.
TEST_F(AdsManagerTest, NothingIsPaidOnceTheLayerIsGone) {
    Prefs::set_int(keys::coins, 0);
    ads->show_rewarded_Ad(1);
    Runtime::destroy(&ads->object());
    frames(1);
    Ads::watch_to_end();
    deliver();
    EXPECT_EQ(Prefs::get_int(keys::coins), 0);
}

// Kinds 2 and 3 need the outcome controller, so without one the request is turned down before a
// video starts; otherwise the player would watch an advert that cannot pay.
TEST_F(AdsManagerTest, RewardsWithoutAnOutcomeControllerAreNotAskedFor) {
    Runtime::destroy(&stat->object());
    frames(1);
    for (int kind : {2, 3}) {
        ads->show_rewarded_Ad(kind);
        EXPECT_FALSE(Ads::showing());
        EXPECT_EQ(ads->pending_kind(), 0);
    }
    // Values outside 1 to 3 name no reward, so no video may open for them.
    for (int kind : {0, 4, -1}) {
        ads->show_rewarded_Ad(kind);
        EXPECT_FALSE(Ads::showing());
    }
}

// The name doubles as the expected AdCallRecord entry, so it must match the recorded text exactly.
struct Operation {
    const char* name;
    std::function<void(_ads_manager&)> call;
};

// Shared by the recording test and the failing-package test; an operation added here is checked by
// both.
const Operation operations[] = {
    {"show_Banner_new", [](_ads_manager& a) { a.show_Banner_new(MyAdType::NativeBanner); }},
    {"hideBanner", [](_ads_manager& a) { a.hideBanner(); }},
    {"DestroyBanner", [](_ads_manager& a) { a.DestroyBanner(); }},
    {"Comp_ad", [](_ads_manager& a) { a.Comp_ad(); }},
    {"Pause_ad", [](_ads_manager& a) { a.Pause_ad(); }},
    {"show_interstitial_Ad", [](_ads_manager& a) { a.show_interstitial_Ad(); }},
    {"show_video_Ad", [](_ads_manager& a) { a.show_video_Ad(); }},
    {"show_rewarded_Ad", [](_ads_manager& a) { a.show_rewarded_Ad(2); }},
};

// The total of 1 catches an operation that reaches its goal by calling another recorded one. Ads
// is reset on each pass because an advert still showing would make the next request fail.
TEST_F(AdsManagerTest, EachOperationRecordsItsCallOnce) {
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        AdCallRecord::reset();
        Ads::reset();
        op.call(*ads);
        EXPECT_EQ(AdCallRecord::count(op.name), 1);
        EXPECT_EQ(AdCallRecord::all().size(), 1u);
    }
}

TEST_F(AdsManagerTest, OperationsHaveTheirEffectOnThePackage) {
    ads->show_Banner_new(MyAdType::NativeBanner);
    EXPECT_TRUE(Ads::banner_shown());
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Native);
    // The banner type is passed as a number: 0 selects the simple banner and replaces the native
    // one already up.
    ads->show_Banner_new(0);
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Simple);
    ads->hideBanner();
    EXPECT_FALSE(Ads::banner_shown());
    struct Case {
        const char* name;
        std::function<void(_ads_manager&)> call;
        AdFormat format;
    };
    for (const Case& c : {Case{"Comp_ad", &_ads_manager::Comp_ad, AdFormat::Interstitial},
                          Case{"Pause_ad", &_ads_manager::Pause_ad, AdFormat::Interstitial},
                          Case{"show_video_Ad", &_ads_manager::show_video_Ad, AdFormat::Video}}) {
        SCOPED_TRACE(c.name);
        // Clears the previous overlay, so the format read below comes from this call.
        Ads::reset();
        c.call(*ads);
        EXPECT_EQ(Ads::overlay().format, c.format);
    }
}

// The starting values are ones the layer does not write itself: it sets a scale of 0 or 1 and pays
// 1000 coins, so any stray write would show against 0.5 and 50.
TEST_F(AdsManagerTest, AFailingPackageChangesNothingElse) {
    Ads::set_available(false);
    Prefs::set_int(keys::coins, 50);
    Time::time_scale = 0.5f;
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        op.call(*ads);
        EXPECT_FALSE(Ads::showing());
        EXPECT_FALSE(Ads::banner_shown());
        EXPECT_EQ(ads->pending_kind(), 0);
        EXPECT_FALSE(waiting->active_self());
    }
    // Delivering after the refused request shows that nothing was queued to pay later.
    ads->show_rewarded_Ad(1);
    deliver();
    EXPECT_EQ(Prefs::get_int(keys::coins), 50);
    EXPECT_EQ(Time::time_scale, 0.5f);
    EXPECT_FALSE(ads->rewarded_comp_ad_check);
    // A second video while one shows fails too, and leaves the first one's request alone.
    Ads::set_available(true);
    // The first video keeps its kind and number although the second asks for kind 2; overwriting
    // them would leave the running video's call-back without a match, and it would pay nothing.
    ads->show_rewarded_Ad(1);
    const int request = ads->pending_request();
    ads->show_rewarded_Ad(2);
    EXPECT_EQ(ads->pending_kind(), 1);
    EXPECT_EQ(ads->pending_request(), request);
}

// The first loss saves 0.3 and sets 0. If the second loss saved again it would store that 0, and
// the return would leave the game frozen.
TEST_F(AdsManagerTest, FocusLossFreezesAndReturnRestoresTheScaleItFound) {
    Ads::show_banner(BannerKind::Native);
    Time::time_scale = 0.3f;
    ads->on_application_focus(false);
    EXPECT_EQ(Time::time_scale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FALSE(Ads::banner_shown());
    ads->on_application_focus(false); // a repeated loss keeps the first saved scale
    ads->on_application_focus(true);
    EXPECT_FLOAT_EQ(Time::time_scale, 0.3f);
    EXPECT_FALSE(AudioListener::pause);
}

// The outcome controller's calls to the layer, as the result flow makes them.
using AdsOutcomeTest = AdsManagerTest;

// Mission 3 is odd and gets the advert, 4 and 0 are even and do not, and 3 with the doubled flag
// set is let off. The banner is destroyed first in each case, whether or not an advert follows.
TEST_F(AdsOutcomeTest, NextShowsThePostResultAdvertAtOddMissionsUnlessTheRewardWasDoubled) {
    struct Case {
        int level;
        bool doubled;
        int comp_ads;
    };
    MyLevelSelection::game_mode_number = campaign_mode;
    for (const Case& c :
         {Case{3, false, 1}, Case{4, false, 0}, Case{3, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.level);
        AdCallRecord::reset();
        Ads::reset();
        Prefs::set_int(keys::level_num, c.level);
        ads->rewarded_comp_ad_check = c.doubled;
        stat->NextButton();
        EXPECT_EQ(AdCallRecord::count("DestroyBanner"), 1);
        EXPECT_EQ(AdCallRecord::count("Comp_ad"), c.comp_ads);
        EXPECT_EQ(AdCallRecord::all().front(), "DestroyBanner");
    }
}

// Mission 1 is odd, so an advert would be due; its absence comes from the flag the watched video
// set. Arcade mode reads its own level key.
TEST_F(AdsOutcomeTest, ADoubledRewardWatchedToTheEndSkipsTheNextAdvert) {
    MyLevelSelection::game_mode_number = arcade_mode;
    Prefs::set_int(keys::level_num_arcade, 1);
    stat->double_rewrd_ad_function();
    EXPECT_EQ(AdCallRecord::all(), (std::vector<std::string>{"hideBanner", "show_rewarded_Ad"}));
    Ads::watch_to_end();
    deliver();
    ASSERT_TRUE(reward_panel->active_self());
    stat->NextButton();
    EXPECT_EQ(AdCallRecord::count("Comp_ad"), 0);
}

// The flag lives on the layer, not on the controller, so a starting GameStat has to clear it.
// Otherwise one doubled reward would also suppress the advert of a later mission.
TEST_F(AdsOutcomeTest, EveryMissionStartsWithTheDoubledFlagCleared) {
    ads->rewarded_comp_ad_check = true;
    SceneObject* o = Runtime::create_object("Dorvan Script");
    o->add_component<GameStat>();
    frames(1);
    EXPECT_FALSE(ads->rewarded_comp_ad_check);
}

TEST_F(AdsOutcomeTest, ResultDisplaysShowTheNativeBanner) {
    stat->CompleteFun();
    EXPECT_TRUE(Ads::banner_shown());
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Native);
    Ads::reset();
    AdCallRecord::reset();
    // The failure display runs on a second controller, so the success already shown by the first
    // cannot influence it.
    SceneObject* o = Runtime::create_object("Dorvan Script");
    GameStat* second = o->add_component<GameStat>();
    frames(1);
    second->FailFun3();
    advance(1.1);
    EXPECT_EQ(AdCallRecord::count("show_Banner_new"), 1);
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Native);
}

// At level 4 the skip depends on a video; at level 3 it happens at once.
TEST_F(AdsOutcomeTest, TheSkipWaitsForAVideoAboveTheFourthCampaignMission) {
    MyLevelSelection::game_mode_number = campaign_mode;
    struct Case {
        int level;
        int videos;
    };
    for (const Case& c : {Case{4, 1}, Case{3, 0}}) {
        SCOPED_TRACE(c.level);
        Ads::reset();
        AdCallRecord::reset();
        Prefs::set_int(keys::level_num, c.level);
        Prefs::set_int(keys::level_complete, c.level);
        stat->skip_level_by_reward_fun();
        EXPECT_EQ(AdCallRecord::count("show_rewarded_Ad"), c.videos);
        // With a video pending the level stays: 4 + 1 - 1 = 4. Without one it advances
        // immediately: 3 + 1 - 0 = 4.
        EXPECT_EQ(Prefs::get_int(keys::level_complete), c.level + 1 - c.videos);
        if (c.videos == 0) continue;
        EXPECT_EQ(ads->pending_kind(), 3);
        Ads::close_early(); // no skip for a video not watched through
        deliver();
        EXPECT_EQ(Prefs::get_int(keys::level_complete), c.level);
    }
}

// No banner is up beforehand, so the one seen at the end can only come from closing the panel.
TEST_F(AdsOutcomeTest, SkipPanelHidesTheBannerAndItsClosingShowsItAgain) {
    MyLevelSelection::game_mode_number = campaign_mode;
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::level_num, 2);
    Prefs::set_int(keys::level_complete, 2);
    stat->show_skip_panel();
    ASSERT_TRUE(skip_panel->active_self());
    EXPECT_EQ(AdCallRecord::count("hideBanner"), 1);
    stat->close_skip_level_panel();
    EXPECT_TRUE(Ads::banner_shown());
}

// The refused video leaves the doubled flag unset, so odd mission 5 still asks for its advert.
// That request is recorded even though the package refuses it, and the flow still restores the
// time scale to 1.
TEST_F(AdsOutcomeTest, AFailingPackageLeavesTheResultFlowGoing) {
    Ads::set_available(false);
    MyLevelSelection::game_mode_number = campaign_mode;
    Prefs::set_int(keys::level_num, 5);
    Time::time_scale = 0.3f;
    stat->double_rewrd_ad_function();
    EXPECT_FALSE(reward_panel->active_self());
    EXPECT_EQ(ads->pending_kind(), 0);
    stat->NextButton();
    EXPECT_EQ(Time::time_scale, 1.0f);
    EXPECT_EQ(GameStat::DummyStats, 1);
    EXPECT_EQ(AdCallRecord::count("Comp_ad"), 1);
}

// With no layer nothing is recorded, and level_complete stays at 4 because the skip at this level
// needs a watched video.
TEST_F(AdsOutcomeTest, WithoutALayerTheResultFlowRunsAsBefore) {
    Runtime::destroy(&ads->object());
    frames(1);
    MyLevelSelection::game_mode_number = campaign_mode;
    Prefs::set_int(keys::level_num, 4);
    Prefs::set_int(keys::level_complete, 4);
    stat->double_rewrd_ad_function();
    stat->skip_level_by_reward_fun();
    stat->NextButton();
    EXPECT_TRUE(AdCallRecord::all().empty());
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 4);
}

} // namespace
} // namespace veltrane::test
