/*
 * Plays position, rotation and scale tweens through simulated 1/60 s frames and compares the local
 * transform with values worked out by hand. A tween is built switched off, gets its remaining
 * fields, and is then switched on or told to play; running frames moves it, and the test reads the
 * result from its transform. The last test stands apart from the fixture and runs in a child
 * process, because it is about what happens while the process exits.
 */
#include "engine/anim/PositionTween.h"
#include "engine/anim/RotationTween.h"
#include "engine/anim/ScaleTween.h"

#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

#include <cstdlib>
#include <memory>

using namespace veltrane;
using namespace veltrane::test;

namespace {

class TweenTest : public RuntimeFixture {
protected:
    // Made switched off so that its fields are set before it first plays.
    template <class T>
    T* make(Vec3 from, Vec3 to, float duration = 1, TweenStyle style = TweenStyle::Once) {
        auto t = std::make_unique<T>();
        t->from = from;
        t->to = to;
        t->duration = duration;
        t->style = style;
        t->set_enabled(false);
        // The object takes over the tween here, so the returned pointer is good only while that
        // "Door" object lives.
        return static_cast<T*>(Runtime::create_object("Door")->add_component(std::move(t)));
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 15 frames even if the
    // product comes out a hair under 15.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

void expect_vec(Vec3 have, Vec3 want, const char* why = "") {
    EXPECT_NEAR(have.x, want.x, 1e-3f) << why;
    EXPECT_NEAR(have.y, want.y, 1e-3f) << why;
    EXPECT_NEAR(have.z, want.z, 1e-3f) << why;
}

TEST_F(TweenTest, SwitchingOnPlaysForwardAndAOnceTweenSwitchesItselfOffAtTheEnd) {
    PositionTween* t = make<PositionTween>({0, 0, 0}, {4, 0, 0}, 2);
    Transform& tr = t->transform();
    t->set_enabled(true);
    expect_vec(tr.local_position(), {0, 0, 0});
    // 0.5 s of a 2 s tween is a quarter of the way from 0 to 4, hence x = 1. The next 1.5 s
    // complete the 2 s exactly.
    seconds(0.5f);
    expect_vec(tr.local_position(), {1, 0, 0});
    seconds(1.5f);
    expect_vec(tr.local_position(), {4, 0, 0});
    EXPECT_FALSE(t->is_playing());
    EXPECT_FALSE(t->enabled());

    t->set_enabled(true); // again, from the start
    expect_vec(tr.local_position(), {0, 0, 0});
    EXPECT_TRUE(t->is_playing());
}

TEST_F(TweenTest, PlayingBackwardReturnsFromWhereItStands) {
    RotationTween* door = make<RotationTween>({0, 0, 0}, {0, 90, 0});
    door->set_enabled(true);
    seconds(1);
    expect_vec(door->transform().local_euler_angles(), {0, 90, 0});
    door->play_backward();
    EXPECT_TRUE(door->enabled());
    EXPECT_FALSE(door->is_forward());
    // A quarter of the way back from 90 takes off 22.5 degrees and leaves 67.5. The tween had
    // switched itself off at the end, so play_backward also has to switch it on, and that must not
    // trigger the usual play from the start.
    seconds(0.25f);
    expect_vec(door->transform().local_euler_angles(), {0, 67.5f, 0},
               "not restarted by switching on");
    door->play_forward(); // turns round midway
    // This brings it from 67.5 back to 90, so the following backward play has the full second to
    // run.
    seconds(0.25f);
    expect_vec(door->transform().local_euler_angles(), {0, 90, 0});
    door->play_backward();
    seconds(1);
    expect_vec(door->transform().local_euler_angles(), {0, 0, 0});
    EXPECT_FALSE(door->enabled());
    door->play_backward(); // already at the start: from the end again
    expect_vec(door->transform().local_euler_angles(), {0, 90, 0});
}

TEST_F(TweenTest, WithoutPlayOnEnableItWaitsForAPlayAndItFreezesWhenSwitchedOff) {
    ScaleTween* t = make<ScaleTween>({1, 1, 1}, {3, 3, 3});
    // Must be cleared while the tween is still off, as switching on is the moment that reads it.
    t->play_on_enable = false;
    t->set_enabled(true);
    seconds(1);
    expect_vec(t->transform().local_scale(), {1, 1, 1});
    t->play_forward();
    seconds(0.5f);
    // Half of the way from 1 to 3 is 2. The second spent switched off does not count, so 0.25 s
    // more makes three quarters: 1 + 2 * 0.75 = 2.5.
    t->set_enabled(false);
    seconds(1);
    expect_vec(t->transform().local_scale(), {2, 2, 2});
    t->set_enabled(true);
    seconds(0.25f);
    expect_vec(t->transform().local_scale(), {2.5f, 2.5f, 2.5f}, "goes on from where it froze");
}

TEST_F(TweenTest, EaseCurvesShapeTheWay) {
    struct Case {
        TweenEase ease;
        float at_quarter;
    };
    // The values at t = 0.25 match t * t = 0.0625 for EaseIn, 1 - 0.75 * 0.75 = 0.4375 for EaseOut
    // and 3t^2 - 2t^3 = 0.15625 for EaseInOut.
    for (Case c : {Case{TweenEase::Linear, 0.25f}, Case{TweenEase::EaseIn, 0.0625f},
                   Case{TweenEase::EaseOut, 0.4375f}, Case{TweenEase::EaseInOut, 0.15625f},
                   Case{TweenEase::Curve, 0.5f}}) {
        PositionTween* t = make<PositionTween>({0, 0, 0}, {1, 0, 0});
        t->ease = c.ease;
        // Set in every case, though only Curve expects its effect. The sampled time falls on the
        // middle key, whose 0.5 is well away from the linear 0.25.
        t->curve.keys = {{0, 0}, {0.25f, 0.5f}, {1, 1}};
        t->set_enabled(true);
        seconds(0.25f);
        EXPECT_NEAR(t->transform().local_position().x, c.at_quarter, 1e-4f)
            << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, LoopStartsOverAndPingPongTurnsRound) {
    PositionTween* loop = make<PositionTween>({0, 0, 0}, {1, 0, 0}, 1, TweenStyle::Loop);
    PositionTween* bounce = make<PositionTween>({0, 0, 0}, {1, 0, 0}, 1, TweenStyle::PingPong);
    loop->set_enabled(true);
    bounce->set_enabled(true);
    // After 1.25 s the loop is 0.25 into its second pass, while the other has turned and come back
    // to 0.75. At 2.25 s the latter has finished a round trip and is at 0.25 going forward.
    seconds(1.25f);
    EXPECT_NEAR(loop->transform().local_position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(bounce->transform().local_position().x, 0.75f, 1e-3f);
    seconds(1.0f);
    EXPECT_NEAR(bounce->transform().local_position().x, 0.25f, 1e-3f);
    EXPECT_TRUE(loop->is_playing());
    EXPECT_TRUE(bounce->enabled());
}

TEST_F(TweenTest, ADelayHoldsTheStartAndScaledTimeDrivesIt) {
    PositionTween* t = make<PositionTween>({0, 0, 0}, {1, 0, 0});
    t->delay = 0.5f;
    t->set_enabled(true);
    seconds(0.5f);
    EXPECT_NEAR(t->transform().local_position().x, 0, 1e-3f);
    Time::time_scale = 0.5f;
    // The delay is used up by now. One second of frames at half scale is 0.5 s of game time, so x
    // is halfway.
    seconds(1);
    EXPECT_NEAR(t->transform().local_position().x, 0.5f, 1e-3f);
}

} // namespace

// Something that lives until the process ends (the template library, say) may hold a tween;
// it is destroyed after the animation phase's own bookkeeping, and that must stay safe.
TEST(TweenAtExitTest, ATweenDestroyedAtProcessExitTouchesNothingFreed) {
    // This style starts the test binary afresh for the child, so its statics are built in the
    // order this test sets up and not left over from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Statics are destroyed in reverse order of construction. kept is initialised before the tween
    // is added, so a static first built by that step is gone by the time kept destroys the tween.
    // A crash there would spoil exit code 0.
    EXPECT_EXIT(
        {
            // Objects exist before anything keeps a tween, as in the game.
            { SceneObject first("First"); }
            static std::unique_ptr<SceneObject> kept;
            kept = std::make_unique<SceneObject>("Kept");
            kept->add_component(std::make_unique<ScaleTween>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
