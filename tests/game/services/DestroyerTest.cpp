/*
 * Checks Destroyer, a timer that hides two panels a set time after its object is switched on, and
 * the banner calls it causes on the way. Each test builds a scene with scene_with, adds the timer
 * with destroyer, and moves the clock with advance. Results are read from the panels' active state
 * and from AdCallRecord.
 */
#include "game/services/Destroyer.h"

#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "game/outcome/GameStat.h"
#include "game/services/_ads_manager.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class DestroyerTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        AdCallRecord::reset();
    }
    void TearDown() override {
        AdCallRecord::reset();
        Ads::reset();
        MissionFixture::TearDown();
    }
    // The scene's outcome controller and advertising layer, with the skip offer up or not.
    void scene_with(int build_index, bool skip_offer_shown) {
        // Drops the previous scene, so stat, main, second and any earlier timer pointer are stale
        // until rebuilt below.
        Runtime::reset();
        Runtime::create_scene("Scene", build_index);
        central(1);
        stat->skip_level_panel = ref(Runtime::create_object("skip_level_panel"));
        stat->skip_level_panel->set_active(skip_offer_shown);
        stat->CompletePanel = ref(Runtime::create_object("CompletePanel"));
        stat->CompletePanel->set_active(false);
        Runtime::create_object("_ads_manager")->add_component<_ads_manager>();
        main = Runtime::create_object("main");
        second = Runtime::create_object("second");
        frames(1);
        // Forgets calls made while the scene started, leaving only those the timer causes.
        AdCallRecord::reset();
    }
    Destroyer* destroyer(bool timed, float after) {
        SceneObject* o = Runtime::create_object("Timer");
        // The component acts when its object is switched on, so the object stays off until the
        // fields are set; otherwise the timer would start with its default values.
        o->set_active(false);
        auto* d = o->add_component<Destroyer>();
        d->isDestructable = timed;
        d->DestroyAfter = after;
        d->main = ref(main);
        d->second = ref(second);
        o->set_active(true);
        return d;
    }
    SceneObject *main = nullptr, *second = nullptr;
};

// At 1.4 seconds the 1.5 second delay is still running, and at 1.6 it has passed. Switching the
// object off and on starts a full new delay.
TEST_F(DestroyerTest, HidesBothPanelsAfterItsDelayEachTimeItIsSwitchedOn) {
    scene_with(2, false);
    Destroyer* d = destroyer(true, 1.5f);
    advance(1.4);
    EXPECT_TRUE(main->active_self());
    advance(0.2);
    EXPECT_FALSE(main->active_self());
    EXPECT_FALSE(second->active_self());
    main->set_active(true);
    d->object().set_active(false);
    d->object().set_active(true);
    advance(1.6);
    EXPECT_FALSE(main->active_self());
}

TEST_F(DestroyerTest, NotDestructableLeavesThePanels) {
    scene_with(2, false);
    destroyer(false, 0.5f);
    advance(2);
    EXPECT_TRUE(main->active_self());
}

TEST_F(DestroyerTest, TheBannerMakesWayForTheSkipOfferOnlyInTheMissionScene) {
    struct Case {
        int build_index;
        bool skip_shown;
        std::vector<std::string> ads; // switched on, then its timer ran out
    };
    // Only scene 2 with the offer up touches the banner; the other rows change one of those two
    // conditions.
    const Case cases[] = {
        {2, true, {"hideBanner", "show_Banner_new"}},
        {2, false, {}},
        {3, true, {}},
        {1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build_index);
        scene_with(c.build_index, c.skip_shown);
        destroyer(true, 0.5f);
        advance(0.6);
        EXPECT_EQ(AdCallRecord::all(), c.ads);
    }
    // The success panel alone brings the banner back too.
    scene_with(2, false);
    // Set after the scene's first frame and before the timer exists, so nothing is hidden at
    // switch-on and only the later show is recorded.
    stat->CompletePanel->set_active(true);
    destroyer(true, 0.5f);
    advance(0.6);
    EXPECT_EQ(AdCallRecord::all(), (std::vector<std::string>{"show_Banner_new"}));
}

} // namespace
} // namespace veltrane::test
