/*
 * Drives the input layer by queueing raw pointer, key, focus and pause events and then running
 * frames. Queued events take effect in the input step of the next frame, so a check that follows a
 * queue call without a frame between them sees the old state. Touch phases, key edges and pointer
 * events describe a single frame, while held keys and touches carry over from one to the next. The
 * three fixture names are aliases of one fixture and serve to group the tests.
 */
#include "engine/input/Input.h"

#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

using Strings = std::vector<std::string>;
using Touches = UiFixture;
using Keys = UiFixture;
using Focus = UiFixture;

// Takes the ids in the order the touches are listed, so a comparison checks order as well as
// content. The helper for phases below lines up with it index by index.
std::vector<int> ids() {
    std::vector<int> out;
    for (const Touch& t : Input::touches())
        out.push_back(t.id);
    return out;
}

std::vector<TouchPhase> phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches())
        out.push_back(t.phase);
    return out;
}

using P = TouchPhase;

} // namespace

TEST_F(Touches, AreListedInContactOrderWithTheirPhasesOverFrames) {
    Input::queue_pointer_down(3, {100, 100});
    frames(1);
    EXPECT_EQ(ids(), std::vector<int>{3});
    EXPECT_EQ(phases(), std::vector<P>{P::Began});
    Input::queue_pointer_down(0, {500, 300});
    Input::queue_pointer_move(3, {110, 95});
    frames(1);
    EXPECT_EQ(ids(), (std::vector<int>{3, 0})) << "the oldest finger first, whatever its id";
    EXPECT_EQ(phases(), (std::vector<P>{P::Moved, P::Began}));
    // Finger 3 went from (100, 100) to (110, 95), hence (10, -5). The argument is a place in the
    // list, not a finger id.
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{10, -5}));
    frames(1);
    EXPECT_EQ(phases(), (std::vector<P>{P::Stationary, P::Stationary}));
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{0, 0}));
    // Two moves and the lift fall into one frame: the touch shows the phase Ended, yet its delta
    // covers the whole way from (110, 95) to (130, 90), which is (20, -5).
    Input::queue_pointer_move(3, {120, 95});
    Input::queue_pointer_move(3, {130, 90});
    Input::queue_pointer_up(3, {130, 90});
    Input::queue_pointer_move(0, {500, 300}); // no movement
    frames(1);
    EXPECT_EQ(phases(), (std::vector<P>{P::Ended, P::Stationary}));
    EXPECT_EQ(Input::get_touch(0).delta_position, (Vec2{20, -5}))
        << "every move of the frame adds up";
    EXPECT_EQ(Input::get_touch(0).position, (Vec2{130, 90}));
    frames(1);
    EXPECT_EQ(ids(), std::vector<int>{0}) << "gone the frame after it ended";
    Input::queue_pointer_cancel(0);
    frames(1);
    EXPECT_EQ(phases(), std::vector<P>{P::Canceled});
    frames(1);
    EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(Touches, ATapWithinOneFrameIsListedOnceAsEndedAndStrayEventsAreIgnored) {
    Input::queue_pointer_move(0, {40, 40}); // the mouse moving with no button down
    Input::queue_pointer_up(5, {40, 40});
    Input::queue_pointer_down(0, {50, 60});
    Input::queue_pointer_up(0, {50, 60});
    frames(1);
    EXPECT_EQ(phases(), std::vector<P>{P::Ended});
    EXPECT_EQ(Input::mouse_position(), (Vec2{50, 60}));
    // Four events were queued, but the move and the lift that belong to no held pointer leave no
    // entry. Down and Up both remain, although the touch itself is listed once.
    ASSERT_EQ(Input::pointer_events().size(), 2u);
    EXPECT_EQ(Input::pointer_events()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(Input::pointer_events()[1].kind, PointerEvent::Kind::Up);
    frames(1);
    EXPECT_TRUE(Input::pointer_events().empty());
}

TEST_F(Touches, PositionsAreAlsoGivenInReferenceUnits) {
    Display::set_size(2560, 1440); // twice the reference size
    Input::queue_pointer_down(0, {200, 100});
    frames(1);
    Input::queue_pointer_move(0, {260, 80});
    frames(1);
    const Touch& t = Input::get_touch(0);
    // At twice the reference size every pixel value is halved: (260, 80) becomes (130, 40), and
    // the move of (60, -20) becomes (30, -10).
    EXPECT_EQ(t.reference_position, (Vec2{130, 40}));
    EXPECT_EQ(t.reference_delta, (Vec2{30, -10}));
}

TEST_F(Touches, AnUnusedIdSkipsHeldAndQueuedPointers) {
    EXPECT_EQ(Input::unused_pointer_id(), 0);
    Input::queue_pointer_down(0, {1, 1});
    EXPECT_EQ(Input::unused_pointer_id(), 1) << "queued";
    frames(1);
    EXPECT_EQ(Input::unused_pointer_id(), 1) << "held";
    Input::queue_pointer_up(0, {1, 1});
    // The lift frees the id in the same frame that still lists the touch as ended.
    frames(1);
    EXPECT_EQ(Input::unused_pointer_id(), 0);
}

TEST_F(Keys, PressedHeldAndReleasedOverFrames) {
    struct Step {
        int queue; // 1 down, -1 up, 0 nothing
        bool held, down, up;
    };
    // Each row is one frame, and the state runs on from row to row. The second press comes while
    // the key is held and gives no new down edge; the last release comes when it is already up and
    // gives no up edge.
    const Step steps[] = {
        {1, true, true, false},    {0, true, false, false},
        {1, true, false, false}, // a repeat while held
        {-1, false, false, true},  {0, false, false, false},
        {-1, false, false, false},
    };
    int frame = 0;
    for (const Step& s : steps) {
        if (s.queue) Input::queue_key(Key::F5, s.queue > 0);
        frames(1);
        EXPECT_EQ(Input::get_key(Key::F5), s.held) << "frame " << frame;
        EXPECT_EQ(Input::get_key_down(Key::F5), s.down) << "frame " << frame;
        EXPECT_EQ(Input::get_key_up(Key::F5), s.up) << "frame " << frame;
        EXPECT_FALSE(Input::get_key(Key::Space));
        ++frame;
    }
    // Down and up within one frame: both edges seen, not held.
    Input::queue_key(Key::Space, true);
    Input::queue_key(Key::Space, false);
    frames(1);
    EXPECT_TRUE(Input::get_key_down(Key::Space));
    EXPECT_TRUE(Input::get_key_up(Key::Space));
    EXPECT_FALSE(Input::get_key(Key::Space));
}

TEST_F(Keys, EscapeAndTheDeviceBackKeyAreBothTheBackKey) {
    for (Key k : {Key::Escape, Key::Back}) {
        Input::queue_key(k, true);
        frames(1);
        EXPECT_TRUE(Input::back_pressed()) << Input::key_name(k);
        // The key is still held in this second frame, so a back press that followed the held state
        // would show here.
        frames(1);
        EXPECT_FALSE(Input::back_pressed()) << "only in the frame it went down";
        Input::queue_key(k, false);
        frames(1);
    }
    EXPECT_EQ(Input::key_from_name("back"), Key::Back);
    EXPECT_EQ(Input::key_from_name("f5"), Key::F5);
    EXPECT_EQ(Input::key_from_name("F11"), Key::F11);
    EXPECT_EQ(Input::key_from_name("Q"), Key::Q);
    EXPECT_EQ(Input::key_from_name("F13"), std::nullopt);
}

TEST_F(Focus, ChangesReachEveryComponentOnceBeforeTheFrameUpdates) {
    Probe* probe = Runtime::create_object("P")->add_component<Probe>();
    // The probe writes down the focus state it sees during its own update, which shows whether the
    // change was applied before the updates ran.
    probe->on_update = [](Probe&) {
        journal().push_back(std::string("update focus ") + (Input::has_focus() ? "true" : "false"));
    };
    // One frame runs first and the journal is emptied, so entries from the start-up are not
    // counted.
    frames(1);
    journal().clear();
    Input::queue_focus(false);
    Input::queue_focus(false); // the same state again is dropped
    Input::queue_pause(true);
    EXPECT_EQ(entries("Recorder."), Strings{}) << "delivered in the next input step";
    frames(1);
    EXPECT_EQ(entries("Recorder."), (Strings{"Recorder.focus false", "Recorder.pause true"}));
    EXPECT_EQ(entries("update"), Strings{"update focus false"});
    journal().clear();
    Input::queue_focus(true);
    frames(1);
    // The list holds the focus entry alone: the pause reported earlier is not sent again.
    EXPECT_EQ(entries("Recorder."), Strings{"Recorder.focus true"});
}
