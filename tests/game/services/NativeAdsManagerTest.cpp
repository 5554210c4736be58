/*
 * Checks which banner the native ads component puts up and takes down, and what it logs when it
 * can show none. The fixture gives a test one component with both unit IDs filled in and the
 * static Ads service in placeholder mode. The tests then call the component and read the outcome
 * back from Ads, the log and shown_banner().
 */
#include "game/services/NativeAdsManager.h"
#include "engine/core/Log.h"

#include "engine/services/Ads.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class NativeAdsManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Ads::reset();
        Ads::set_mode(AdMode::Placeholders); // a package with banners to show
        ads = Runtime::create_object("Native Ads")->add_component<NativeAdsManager>();
        ads->bannerID = "local-banner";
        ads->nativeBannerID = "local-native-banner";
        // The IDs are set before this first frame, so they are in place when the component starts.
        frames(1);
    }
    void TearDown() override {
        Ads::reset();
        // The mode belongs to the static service, not to the scene, so it is put back by hand here
        // for the tests that run next.
        Ads::set_mode(AdMode::Offline);
        RuntimeFixture::TearDown();
    }
    NativeAdsManager* ads = nullptr;
};

TEST_F(NativeAdsManagerTest, EachBannerIsRemovedOnlyByItsOwnName) {
    ads->ShowBanner_Native();
    EXPECT_TRUE(Ads::banner_shown());
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Native);
    ads->RemoveBanner_Adoptive(); // not the one shown
    EXPECT_TRUE(Ads::banner_shown());
    ads->RemoveBanner_Native();
    EXPECT_FALSE(Ads::banner_shown());
    ads->ShowBanner_Adoptive();
    EXPECT_EQ(Ads::banner_kind(), BannerKind::Simple);
    EXPECT_EQ(ads->shown_banner(), "myAdoptiveBanner");
    ads->RemoveBanner_Adoptive();
    EXPECT_FALSE(Ads::banner_shown());
    EXPECT_EQ(ads->shown_banner(), "");
}

TEST_F(NativeAdsManagerTest, NoUnitOrNoAdvertShowsNothingAndSaysSo) {
    // Only the native unit is cleared. bannerID stays set, so the Adoptive call further down gets
    // past the missing unit case and reaches the load failure made by set_available(false).
    ads->nativeBannerID.clear();
    ads->ShowBanner_Native();
    EXPECT_FALSE(Ads::banner_shown());
    EXPECT_TRUE(Log::contains("native ads: no native banner unit set"));
    Ads::set_available(false);
    ads->ShowBanner_Adoptive();
    EXPECT_FALSE(Ads::banner_shown());
    EXPECT_EQ(ads->shown_banner(), "");
    EXPECT_TRUE(Log::contains("native ads: banner failed to load"));
}

} // namespace
} // namespace veltrane::test
