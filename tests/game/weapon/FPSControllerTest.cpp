/*
 * Checks the look controller's arithmetic: limiting an angle, swaying the aim, easing recoil and
 * held breath, and turning a drag into a view direction. A drag moves a target angle
 * (rotationXtemp), the shown angle (rotationX) closes on it by a fraction at a time, and
 * look_rotation combines pitch and recoil. Tests run frames or call one step directly, so the
 * expected numbers belong to an exact count of steps.
 */
#include "game/weapon/FPSController.h"

#include "engine/core/Time.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::test {
namespace {

// The turn comes off before the clamp: 400 in 0 to 90 becomes 40, not 90, while 730 becomes 370
// and is then cut to 360.
TEST(ClampAngle, OneTurnIntoRangeThenClamp) {
    struct Row {
        float angle, min, max, expected;
    };
    const Row rows[] = {
        {10, -60, 60, 10},      {70, -60, 60, 60},     {-70, -60, 60, -60}, {370, -360, 360, 10},
        {-370, -360, 360, -10}, {730, -360, 360, 360}, // only one turn is taken off
        {400, 0, 90, 40},       {-20, -20, 20, -20},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(r.angle, r.min, r.max), r.expected) << r.angle;
}

class LookTest : public MissionFixture {
protected:
    FPSController* look() {
        auto* c = Runtime::create_object("player")->add_component<FPSController>();
        frames(1);
        return c;
    }
};

TEST_F(LookTest, NoSwayWithoutNoiseOrWithZeroStrength) {
    FPSController* c = look();
    c->Noise = false;
    c->noisedeltaX = 0.3f;
    // With Noise off a single call drops the offset from 0.3 to exactly 0 instead of easing it
    // there.
    c->sway(1.0f, 9, 9, 1);
    EXPECT_EQ(c->noisedeltaX, 0);
    c->Noise = true;
    c->noiseX = c->noiseY = 0;
    for (int i = 0; i < 50; ++i)
        c->sway(static_cast<float>(i), 9, -10, 1);
    EXPECT_EQ(c->noisedeltaX, 0);
    EXPECT_EQ(c->noisedeltaY, 0);
}

TEST_F(LookTest, SwayEasesAHundredthTowardItsTargetScaledByTime) {
    FPSController* c = look();
    c->Noise = true;
    c->sway(0, 5, 0, 1); // target cos(0) * 5 / 5 * 0.1 = 0.1
    EXPECT_NEAR(c->noisedeltaX, 0.001f, 1e-6);
    // The last argument scales the step: 0.3 of a hundredth of the remaining 0.099 brings the
    // offset to 0.001297.
    c->sway(0, 5, 0, 0.3f);
    EXPECT_NEAR(c->noisedeltaX, 0.001f + (0.1f - 0.001f) / 100 * 0.3f, 1e-6);
    EXPECT_NEAR(c->noisedeltaY, 0, 1e-6);
}

TEST_F(LookTest, RecoilAndHeldBreathEaseTowardTheirRestEachFrame) {
    struct Row {
        const char* what;
        void (*start)(FPSController&);
        float FPSController::*value;
        float after_one, after_two, tolerance;
    };
    const Row rows[] = {
        {"the recoil decays by five percent", [](FPSController& c) { c.Stun(10); },
         &FPSController::stunY, 9.5f, 9.025f, 1e-5f},
        {"the held breath closes a tenth of its gap", [](FPSController& c) { c.Holdbreath(0); },
         &FPSController::breathHolderVal, 0.9f, 0.81f, 1e-6f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FPSController* c = look();
        r.start(*c);
        frames(1);
        EXPECT_NEAR(c->*r.value, r.after_one, r.tolerance);
        frames(1);
        EXPECT_NEAR(c->*r.value, r.after_two, r.tolerance);
        Runtime::destroy(&c->object());
    }
}

TEST_F(LookTest, AYawTargetBeyondTheLimitIsClampedAtOnce) {
    FPSController* c = look();
    c->minimumX = -30;
    c->maximumX = 30;
    c->mouseDirection = {10, 0}; // 150 degrees of target a frame
    frames(1);
    EXPECT_FLOAT_EQ(c->rotationXtemp, 30);
    c->mouseDirection = {0, 0};
    frames(30);
    EXPECT_NEAR(c->rotationX, 30, 0.01f);
    // The stored target is 30, not 150, so one unit back (15 degrees) gives 15. Had the overshoot
    // been kept, it would stand at 135 and the view would stay at the limit.
    c->mouseDirection = {-1, 0}; // dragging back moves at once
    frames(1);
    EXPECT_FLOAT_EQ(c->rotationXtemp, 15);
}

TEST_F(LookTest, SmoothingSlowsWithTheTimeScale) {
    FPSController* c = look();
    c->rotationXtemp = 9;
    c->rotationX = 0;
    Time::time_scale = 0.5f;
    // A single update closes a third of the gap of 9, halved by the time scale: 1.5.
    c->update();
    EXPECT_NEAR(c->rotationX, 9.0f / 3 * 0.5f, 1e-5);
    Time::time_scale = 1;
}

TEST_F(LookTest, PositivePitchLooksDownAndTheKickLiftsTheView) {
    FPSController* c = look();
    c->rotationX = 0;
    c->rotationY = -20; // 20 degrees below the horizon
    c->stunY = 0;
    const Vec3 down = c->look_rotation() * vec3_forward;
    EXPECT_NEAR(down.y, -std::sin(glm::radians(20.0f)), 1e-5);
    // A kick of 20 cancels the pitch of -20.
    c->stunY = 20;
    const Vec3 level = c->look_rotation() * vec3_forward;
    EXPECT_NEAR(level.y, 0, 1e-5);
}

} // namespace
} // namespace veltrane::test
