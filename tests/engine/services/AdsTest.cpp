/*
 * Drives the advert service through whole shows and checks when its call-backs arrive. A show call
 * puts up an overlay whose countdown runs with the frames; it ends by being watched, closed early
 * or timed out, and the requester's call-backs are then delivered from the frame loop. The service
 * and the call-back queue are static state shared by the whole process, so the fixture resets both
 * around each test.
 */
#include "engine/services/Ads.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ServiceCallbacks.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

// The placeholder mode shows what an advertising network would (most tests below); the
// offline mode is what players get.
class AdsTest : public RuntimeFixture {
protected:
    // The base set-up comes first because the requester is created in the runtime. Its handle is
    // passed with the requests as the owner of their call-backs.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Ads::reset();
        Ads::set_mode(AdMode::Placeholders);
        ServiceCallbacks::clear();
        requester = Runtime::create_object("ads manager")->add_component<Quiet>();
    }
    // The mode is put back to offline so that later tests in the same process do not start with
    // placeholders.
    void TearDown() override {
        Ads::reset();
        Ads::set_mode(AdMode::Offline);
        ServiceCallbacks::clear();
        RuntimeFixture::TearDown();
    }
    // Counts rewards and records each close result: true when the video was watched through, false
    // when it was closed early. The return value says only whether the advert was put up.
    bool request_reward(AdCard card = {}) {
        return Ads::show_rewarded(
            requester->handle(), [this] { ++rewards; }, [this](bool r) { closes.push_back(r); },
            std::move(card));
    }
    Quiet* requester = nullptr;
    int rewards = 0;
    std::vector<bool> closes;
};

} // namespace

TEST_F(AdsTest, ARewardedVideoWatchedToTheEndPaysOnceBetweenFrames) {
    ASSERT_TRUE(request_reward());
    EXPECT_TRUE(Ads::overlay().shown);
    EXPECT_EQ(Ads::overlay().title, "Advertisement");
    EXPECT_EQ(Ads::overlay().format, AdFormat::Rewarded);
    frames(60);
    // The countdown rounds part seconds up, so it still reads 1 in the last frame before the
    // advert ends.
    EXPECT_EQ(Ads::overlay().countdown, 14);
    // Ending the advert hides the overlay at once but only queues the call-backs. They run in the
    // next frame, so callers can't rely on the reward straight after this returns.
    EXPECT_TRUE(Ads::watch_to_end());
    EXPECT_EQ(rewards, 0) << "never inside the caller's step";
    EXPECT_FALSE(Ads::overlay().shown);
    frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(Ads::watch_to_end()) << "nothing showing any more";
    frames(5);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ARewardedVideoClosedEarlyPaysNothing) {
    ASSERT_TRUE(request_reward());
    // 14 seconds in, with the video almost over, closing still counts as early.
    frames(14 * 60);
    EXPECT_TRUE(Ads::close_early());
    frames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(Ads::close_early());
}

TEST_F(AdsTest, ARewardedVideoWhoseCountdownRunsOutCountsAsWatched) {
    ASSERT_TRUE(request_reward());
    // One frame short of the full length, the overlay must still be up. The next frame both ends
    // the advert and delivers the reward.
    frames(int(Ads::rewarded_seconds * 60) - 1);
    EXPECT_TRUE(Ads::overlay().shown);
    EXPECT_EQ(Ads::overlay().countdown, 1);
    frames(1);
    EXPECT_FALSE(Ads::overlay().shown);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ARewardForARequesterThatIsGoneIsDropped) {
    ASSERT_TRUE(request_reward());
    destroy(&requester->object());
    // The advert outlives its requester and can still be watched. The owner check happens at
    // delivery, and it drops the close call-back along with the reward.
    frames(1);
    EXPECT_TRUE(Ads::watch_to_end());
    frames(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(closes.empty());
}

TEST_F(AdsTest, AnInterstitialClosesItselfAfterItsCountdown) {
    int closed = 0;
    ASSERT_TRUE(Ads::show_interstitial(requester->handle(), [&] { ++closed; }));
    EXPECT_EQ(Ads::overlay().format, AdFormat::Interstitial);
    EXPECT_EQ(Ads::overlay().countdown, 5);
    // 150 frames are 2.5 s, leaving 2.5 of 5, shown as 3. With the 149 that follow, 299 of 300
    // frames have passed, so the single frame after them is the one that closes it.
    frames(150);
    EXPECT_EQ(Ads::overlay().countdown, 3);
    EXPECT_FALSE(Ads::watch_to_end()) << "not a rewarded video";
    frames(149);
    EXPECT_TRUE(Ads::overlay().shown);
    EXPECT_EQ(closed, 0);
    frames(1);
    EXPECT_FALSE(Ads::overlay().shown);
    EXPECT_EQ(closed, 1);
    frames(60);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, ShowsFailQuietlyWhenNothingCanBeShown) {
    ASSERT_TRUE(Ads::show_video());
    EXPECT_FALSE(request_reward()) << "one advert at a time";
    EXPECT_TRUE(Log::contains("ads: an advertisement is already showing"));
    Ads::close_early();
    frames(1);
    Ads::set_available(false);
    EXPECT_FALSE(request_reward());
    EXPECT_FALSE(Ads::show_interstitial());
    EXPECT_FALSE(Ads::show_banner(BannerKind::Native));
    EXPECT_FALSE(Ads::overlay().shown);
    frames(2);
    // A refused request calls neither call-back, so here the caller has only the return value to
    // go by. Offline mode differs: there the close call-back still comes.
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(closes.empty());
}

TEST_F(AdsTest, BannersShowHideAndAreDestroyed) {
    EXPECT_FALSE(Ads::banner_shown());
    EXPECT_TRUE(Ads::show_banner(BannerKind::Native));
    EXPECT_TRUE(Ads::banner_shown());
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Native);
    Ads::hide_banner();
    EXPECT_FALSE(Ads::banner_shown());
    Ads::show_banner(BannerKind::Simple);
    Ads::destroy_banner();
    EXPECT_FALSE(Ads::banner_shown());
}

TEST_F(AdsTest, CallbacksRunOnceEachAndAThrowingOneDoesNotStopTheOthers) {
    int a = 0, b = 0;
    ServiceCallbacks::install();
    // An empty handle means the call-back has no owner to outlive, so it runs regardless.
    ServiceCallbacks::post({}, [&] { ++a; });
    // Throws an int, so a handler for std::exception alone would not catch it.
    ServiceCallbacks::post({}, [] { throw 1; });
    ServiceCallbacks::post(requester->handle(), [&] { ++b; });
    EXPECT_EQ(ServiceCallbacks::pending(), 3u);
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(Log::contains("services: a call-back failed"));
}

TEST_F(AdsTest, OfflineNothingButTheHouseCardShowsAndCallersGoOnAtOnce) {
    Ads::set_mode(AdMode::Offline);
    EXPECT_FALSE(Ads::show_banner(BannerKind::Native));
    EXPECT_FALSE(Ads::banner_shown());
    int closed = 0;
    // Returns false, yet the close call-back still arrives in the next frame. Code that waits for
    // an advert to close therefore goes on the same way with or without one.
    EXPECT_FALSE(Ads::show_interstitial(requester->handle(), [&] { ++closed; }));
    EXPECT_FALSE(Ads::show_video(requester->handle(), [&] { ++closed; }));
    EXPECT_FALSE(Ads::showing());
    frames(1);
    EXPECT_EQ(closed, 2) << "whoever waited for the advert goes on";
    EXPECT_FALSE(Log::contains("ads: no advertisement available"));

    // The rewarded video is a short house card, watched through when its countdown runs out.
    ASSERT_TRUE(request_reward({"TIP", "Hold your breath to steady the scope."}));
    EXPECT_TRUE(Ads::overlay().house_card);
    EXPECT_EQ(Ads::overlay().title, "TIP");
    EXPECT_EQ(Ads::overlay().body, "Hold your breath to steady the scope.");
    EXPECT_EQ(Ads::overlay().countdown, 5);
    // Same edge as for the placeholder video: one frame before the end the card still shows, and
    // the next frame closes it and pays.
    frames(int(Ads::house_card_seconds * 60) - 1);
    EXPECT_TRUE(Ads::showing());
    frames(1);
    EXPECT_FALSE(Ads::showing());
    EXPECT_EQ(rewards, 1);

    // Closed early, it pays nothing.
    ASSERT_TRUE(request_reward());
    frames(60);
    EXPECT_TRUE(Ads::close_early());
    frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}
