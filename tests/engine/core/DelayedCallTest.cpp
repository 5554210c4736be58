/*
 * Schedules calls by operation name and counts the frames until they run, under different time
 * scales and while their owners are switched off, destroyed or unloaded. Quiet and Probe
 * components receive the calls: "Count" raises a counter and "Ping" leaves a journal entry. The
 * tests then read one or the other after a known number of 1/60 s frames.
 */
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using DelayedCalls = RuntimeFixture;
using Strings = std::vector<std::string>;

namespace {

// Frames run after the call was scheduled until it fired; -1 when it had not after 600 frames.
int frames_until_fired(RuntimeFixture& f, Quiet& q, float delay, float scale) {
    (void)f;
    Time::time_scale = scale;
    // Cleared before scheduling, so a value above 0 can only come from the call made here.
    q.counter = 0;
    q.invoke("Count", delay);
    // The limit is three times the longest wait expected in the table, 200 frames, so -1 is not
    // merely a late call.
    for (int n = 1; n <= 600; ++n) {
        Runtime::frame(1.0f / 60.0f);
        if (q.counter > 0) return n;
    }
    return -1;
}

} // namespace

TEST_F(DelayedCalls, DueTimeCountsScaledGameTime) {
    struct Case {
        float delay, scale;
        int expected_frame;
    };
    // The frame count is delay * 60 / scale: 1 / 0.3 s gives 200 frames, and 0.5 s at double speed
    // gives 15.
    const Case cases[] = {
        {1.0f, 1.0f, 60},   // one second of frames
        {1.0f, 0.3f, 200},  // stretched at slow motion
        {1.0f, 0.0f, -1},   // stands still while paused
        {0.0f, 1.0f, 1},    // zero: the next frame
        {0.0f, 0.0f, 1},    // zero: the next frame even while paused
        {0.001f, 1.0f, 1},  // "the next frame"
        {0.001f, 0.0f, -1}, // ... unless the game stands still
        {0.5f, 2.0f, 15},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh runtime, so neither game time nor pending calls carry over from
        // the one before.
        Runtime::reset();
        Runtime::create_scene("T");
        Quiet* q = Runtime::create_object("Q")->add_component<Quiet>();
        EXPECT_EQ(frames_until_fired(*this, *q, c.delay, c.scale), c.expected_frame)
            << "delay " << c.delay << " at time scale " << c.scale;
    }
}

TEST_F(DelayedCalls, NeverFireInTheFrameThatScheduledThem) {
    Probe* p = Runtime::create_object("P")->add_component<Probe>();
    p->label = "p";
    p->on_update = [](Probe& self) {
        // The counter lets only the first update schedule a call. Its delay of 0 makes it due at
        // once, yet it has to wait for the second frame.
        if (self.counter++ == 0) self.invoke("Ping", 0);
    };
    frames(1);
    EXPECT_EQ(entries("p.Ping"), Strings{});
    frames(1);
    EXPECT_EQ(entries("p.Ping"), Strings{"p.Ping"});
}

TEST_F(DelayedCalls, KeepRunningWhileInactiveOrDisabledAndEndWithDestruction) {
    SceneObject* inactive = Runtime::create_object("I");
    Quiet* a = inactive->add_component<Quiet>();
    a->label = "inactive";
    Quiet* b = Runtime::create_object("D")->add_component<Quiet>();
    b->label = "disabled";
    SceneObject* doomed = Runtime::create_object("X");
    Quiet* c = doomed->add_component<Quiet>();
    c->label = "destroyed";
    for (Quiet* q : {a, b, c})
        q->invoke("Ping", 0.5f);
    inactive->set_active(false);
    b->set_enabled(false);
    // Destruction comes at the end of the first frame, well before the calls fall due at 0.5 s, or
    // 30 frames. Running 40 frames goes past that point.
    destroy(doomed);
    frames(40);
    EXPECT_EQ(entries(), (Strings{"inactive.Ping", "disabled.Ping"}));
}

TEST_F(DelayedCalls, SameFrameCallsRunInDueTimeThenSchedulingOrder) {
    Quiet* a = Runtime::create_object("A")->add_component<Quiet>();
    Quiet* b = Runtime::create_object("B")->add_component<Quiet>();
    Quiet* c = Runtime::create_object("C")->add_component<Quiet>();
    a->label = "a";
    b->label = "b";
    c->label = "c";
    // All three fall due within one frame of about 0.0167 s. b goes first with the earliest time;
    // a and c tie, and a was scheduled before c.
    a->invoke("Ping", 0.010f);
    b->invoke("Ping", 0.005f);
    c->invoke("Ping", 0.010f);
    frames(1);
    EXPECT_EQ(entries(), (Strings{"b.Ping", "a.Ping", "c.Ping"}));
}

TEST_F(DelayedCalls, CancelByNameAndIsInvoking) {
    Quiet* q = Runtime::create_object("Q")->add_component<Quiet>();
    q->invoke("Ping", 1);
    q->invoke("Ping", 2);
    q->invoke("Count", 1);
    q->invoke("NoSuchOperation", 0.1f); // unknown names do nothing
    EXPECT_TRUE(q->is_invoking("Ping"));
    EXPECT_FALSE(q->is_invoking("NoSuchOperation"));
    // Removes both pending "Ping" calls, not just the nearest one, and leaves "Count" alone.
    q->cancel_invoke("Ping");
    EXPECT_FALSE(q->is_invoking("Ping"));
    EXPECT_TRUE(q->is_invoking("Count"));
    // About 3.3 s, long enough for the cancelled call at 2 s to have shown itself.
    frames(200);
    EXPECT_EQ(entries(), Strings{});
    EXPECT_EQ(q->counter, 1);
    EXPECT_FALSE(q->is_invoking());
}

TEST_F(DelayedCalls, RepeatingCallsFireAtMostOncePerFrame) {
    Quiet* q = Runtime::create_object("Q")->add_component<Quiet>();
    // Due roughly 16 times within a frame, but it runs once per frame and does not catch up.
    q->invoke_repeating("Count", 0, 0.001f);
    frames(10);
    EXPECT_EQ(q->counter, 10);
    q->counter = 0;
    // Without this the old repeat would go on and add a count in every frame of the second part.
    q->cancel_invoke("Count");
    q->invoke_repeating("Count", 0.5f, 0.25f);
    frames(60); // due at 0.5 and 0.75 and 1.0 (frame 60 reaches 1.0)
    EXPECT_EQ(q->counter, 3);
}

TEST_F(DelayedCalls, CallsOfAnUnloadedSceneAreGone) {
    Quiet* q = Runtime::create_object("Q")->add_component<Quiet>();
    q->invoke("Ping", 0.1f);
    // The old scene takes its objects with it, so q must not be used after this line. The call
    // would have come after 6 frames.
    Runtime::create_scene("Next");
    frames(30);
    EXPECT_EQ(entries(), Strings{});
}
