/*
 * Drives coroutine-like routines on a Probe component and reads back what they wrote to the
 * journal. The third argument of steps is the wait between ticks, and the optional fourth makes
 * that wait ignore the time scale. Starting a routine writes its begin entry at once, so a lone
 * begin in the results means the routine was cut off before its first wait ended.
 */
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using Routines = RuntimeFixture;
using Strings = std::vector<std::string>;

TEST_F(Routines, RunToTheirFirstWaitAtOnceThenResumeInLaterFrames) {
    Probe* p = Runtime::create_object("P")->add_component<Probe>();
    p->label = "p";
    p->start_routine("r", p->steps("r", 2, 0));
    EXPECT_EQ(entries("p.r"), Strings{"p.r.begin"});
    frames(1);
    EXPECT_EQ(entries("p.r"), (Strings{"p.r.begin", "p.r.tick0"}));
    frames(1);
    // The last tick and the end share a frame, because no wait follows the final step.
    EXPECT_EQ(entries("p.r"), (Strings{"p.r.begin", "p.r.tick0", "p.r.tick1", "p.r.end"}));
}

TEST_F(Routines, GameTimeWaitsStretchAndUnscaledWaitsDoNot) {
    Probe* p = Runtime::create_object("P")->add_component<Probe>();
    p->label = "p";
    Time::time_scale = 0.5f;
    p->start_routine("g", p->steps("g", 1, 0.5));
    p->start_routine("u", p->steps("u", 1, 0.5, true));
    // At scale 0.5 a wait of 0.5 s of game time lasts 1 s unscaled, so these frames finish "u" and
    // "g" needs the next 30.
    frames(30);
    EXPECT_EQ(entries("p.u.end").size(), 1u);
    EXPECT_EQ(entries("p.g.end").size(), 0u);
    frames(30);
    EXPECT_EQ(entries("p.g.end").size(), 1u);
}

TEST_F(Routines, StopByNameLeavesTheOthers) {
    Probe* p = Runtime::create_object("P")->add_component<Probe>();
    p->label = "p";
    p->start_routine("a", p->steps("a", 3, 0));
    p->start_routine("b", p->steps("b", 3, 0));
    p->stop_routine("a");
    frames(5);
    EXPECT_EQ(entries("p.a."), Strings{"p.a.begin"});
    EXPECT_EQ(entries("p.b.end").size(), 1u);
}

TEST_F(Routines, EndWhenTheObjectDeactivatesButNotWhenOnlyTheComponentIsDisabled) {
    SceneObject* o = Runtime::create_object("P");
    Probe* p = o->add_component<Probe>();
    p->label = "p";
    p->start_routine("a", p->steps("a", 2, 0));
    p->set_enabled(false);
    frames(3);
    EXPECT_EQ(entries("p.a.end").size(), 1u) << "a disabled component's routine goes on";

    p->set_enabled(true);
    p->start_routine("b", p->steps("b", 2, 0));
    // No frame runs between the two calls, so "b" must end at the deactivation itself; a routine
    // that was merely paused would go on after reactivation.
    o->set_active(false);
    o->set_active(true);
    frames(3);
    EXPECT_EQ(entries("p.b."), Strings{"p.b.begin"});
}

TEST_F(Routines, CannotStartOnAnInactiveObjectAndEndWithDestruction) {
    SceneObject* o = Runtime::create_object("P");
    Probe* p = o->add_component<Probe>();
    p->label = "p";
    o->set_active(false);
    p->start_routine("a", p->steps("a", 1, 0));
    o->set_active(true);
    p->start_routine("b", p->steps("b", 2, 0.1));
    destroy(o);
    frames(20);
    // Not even the begin entry appears: the refused start is dropped, not kept until the object is
    // active again.
    EXPECT_EQ(entries("p.a."), Strings{});
    EXPECT_EQ(entries("p.b."), Strings{"p.b.begin"});
}
