/*
 * Checks which targets get a marker and where it lands on a 1280 by 720 screen. Each test
 * registers scene objects through the fixture's target(), starts tracking, then compares what
 * markers() reports for the main camera's current view. TargetIndicators and Display hold state
 * shared by the whole process, so the fixture resets both before each test. Markers follow the
 * order in which the targets were added, and the tests index them by that order.
 */
#include "engine/services/TargetIndicators.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

class TargetIndicatorsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The expected pixels rest on the size this reset leaves: 1280 by 720, with the middle at
        // (640, 360).
        Display::reset();
        TargetIndicators::reset();
        SceneObject* cam = Runtime::create_object("FPSCamera");
        cam->tag = "MainCamera";
        camera = cam->add_component<Camera>();
    }
    void TearDown() override {
        TargetIndicators::reset();
        RuntimeFixture::TearDown();
    }
    SceneObject* target(Vec3 at) {
        SceneObject* o = Runtime::create_object("indicator");
        o->transform().set_position(at);
        TargetIndicators::add_target(o);
        return o;
    }
    Camera* camera = nullptr;
};

} // namespace

TEST_F(TargetIndicatorsTest, TargetsInViewGetMarkersAtTheirScreenPointAndOthersGetEdgeArrows) {
    SceneObject* ahead = target({0, 0, 20});
    SceneObject* right = target({50, 0, 5});
    SceneObject* behind = target({0, 0, -30});
    SceneObject* above = target({0, 80, 10});
    EXPECT_TRUE(TargetIndicators::markers().empty()) << "not tracking yet";
    TargetIndicators::begin_tracking();
    auto m = TargetIndicators::markers();
    ASSERT_EQ(m.size(), 4u);

    // A target on the camera's axis projects to the middle of the screen, and its distance is the
    // plain 20 units along z.
    EXPECT_EQ(m[0].target.get(), ahead);
    EXPECT_TRUE(m[0].on_screen);
    EXPECT_NEAR(m[0].position.x, 640, 1e-2f);
    EXPECT_NEAR(m[0].position.y, 360, 1e-2f);
    EXPECT_NEAR(m[0].distance, 20, 1e-4f);

    // At 50 across and 5 deep the target is about 84 degrees off the axis, so it gets an arrow
    // held edge_margin inside the right edge. Angle 0 points right.
    EXPECT_EQ(m[1].target.get(), right);
    EXPECT_FALSE(m[1].on_screen);
    EXPECT_NEAR(m[1].position.x, 1280 - TargetIndicators::edge_margin, 1e-2f);
    EXPECT_NEAR(m[1].angle, 0, 1e-2f);

    EXPECT_EQ(m[2].target.get(), behind);
    EXPECT_FALSE(m[2].on_screen);
    EXPECT_NEAR(m[2].position.y, TargetIndicators::edge_margin, 1e-2f)
        << "straight behind: arrow at the bottom";

    // Screen y grows upwards, so the top edge is 720 less the margin and the upward arrow has
    // angle 90.
    EXPECT_EQ(m[3].target.get(), above);
    EXPECT_FALSE(m[3].on_screen);
    EXPECT_NEAR(m[3].position.y, 720 - TargetIndicators::edge_margin, 1e-2f);
    EXPECT_NEAR(m[3].angle, 90, 1e-2f);

    // Turning to face the right-hand target brings it on screen.
    camera->transform().look_at({50, 0, 5});
    // The earlier list is a snapshot, so it must be asked for again after the camera turns. The
    // order is unchanged: index 1 is still the right-hand target.
    m = TargetIndicators::markers();
    EXPECT_TRUE(m[1].on_screen);
    EXPECT_FALSE(m[0].on_screen);
}

TEST_F(TargetIndicatorsTest, OnlyExistingActiveTargetsAreMarkedAndStoppingHidesAll) {
    SceneObject* a = target({0, 0, 10});
    SceneObject* b = target({1, 0, 10});
    SceneObject* c = target({-1, 0, 10});
    TargetIndicators::add_target(a); // once only
    TargetIndicators::begin_tracking();
    b->set_active(false);
    destroy(c);
    frames(1);
    auto m = TargetIndicators::markers();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].target.get(), a);
    // The destroyed target has left the list, while the inactive one stays registered without a
    // marker. That is why switching b on again brings its marker back without another add_target.
    EXPECT_EQ(TargetIndicators::targets().size(), 2u);
    b->set_active(true);
    EXPECT_EQ(TargetIndicators::markers().size(), 2u);
    TargetIndicators::remove_target(a);
    EXPECT_EQ(TargetIndicators::markers().size(), 1u);
    TargetIndicators::stop_tracking();
    EXPECT_FALSE(TargetIndicators::tracking());
    EXPECT_TRUE(TargetIndicators::markers().empty());
    TargetIndicators::begin_tracking();
    camera->set_enabled(false);
    EXPECT_TRUE(TargetIndicators::markers().empty()) << "no main camera, nothing to draw against";
}
