#pragma once
// Touches, keys and focus as the game reads them during a frame. The platform (the window, the
// scenario runner) queues what happened; the frame's input step applies the queue in order, so
// every component sees the same state from the start of the frame to the next input step.
//
// Pointers are touches: the mouse is touch 0, fingers of a touch screen take other ids.
// Positions are pixels with the origin at the bottom-left corner of the window (the platform
// flips a top-left origin before queueing).
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};           // pixels
    Vec2 delta_position{0, 0};     // pixels moved since the previous frame
    Vec2 reference_position{0, 0}; // the same in reference-screen units (ui::Screen)
    Vec2 reference_delta{0, 0};
};

// Escape is the keyboard's back key; Back is the device's.
enum class Key {
    Escape,
    Back,
    Space,
    Shift,
    Enter,
    F5,
    F11,
    Up,
    Down,
    Left,
    Right,
    Tab,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position{0, 0}; // pixels
};

class Input {
public:
    // Nothing to do: the engine context hooks the input step into the frame at start-up. Kept
    // for callers written when the first queued event hooked it in.
    static void install();
    // `fn` runs in every input step right after the queue is applied (the event system).
    static void add_step_listener(void (*fn)());
    // Nothing held, nothing queued, focused: as a new process starts.
    static void reset();

    // The platform's side: queued now, applied in the next input step in the order given. A move
    // or lift of a pointer that is not down only updates the mouse position.
    static void queue_pointer_down(int id, Vec2 pixels);
    static void queue_pointer_move(int id, Vec2 pixels);
    static void queue_pointer_up(int id, Vec2 pixels);
    static void queue_pointer_cancel(int id);
    static void queue_key(Key key, bool down);
    // The platform's own name of any key that went down ("Space", "Left Shift", "F"), for the
    // settings screen to bind keys the game itself does not know.
    static void queue_key_name(std::string name);
    // Focus and pause changes reach every component once each; a repeat of the current state
    // is dropped.
    static void queue_focus(bool focused);
    static void queue_pause(bool paused);
    // A pointer id that is neither down nor queued (for scripted taps and drags).
    static int unused_pointer_id();

    // The game's side, valid for the current frame.
    // Touches down this frame or lifted in it, in contact order: the oldest finger first. A
    // touch lifted this frame is listed with phase Ended and gone in the next.
    static const std::vector<Touch>& touches();
    static int touch_count();
    static const Touch& get_touch(int index);
    static bool get_key(Key key);      // held
    static bool get_key_down(Key key); // went down this frame
    static bool get_key_up(Key key);   // came up this frame
    // The back key (Escape or the device's) went down this frame.
    static bool back_pressed();
    // Names of the keys that went down this frame (queue_key_name), in order.
    static const std::vector<std::string>& named_keys_down();
    static bool has_focus();
    static Vec2 mouse_position(); // pixels, last known position of pointer 0
    // Whether the player points with a mouse (the window says so) rather than touching the
    // screen; texts that name a gesture follow it. Touch until told otherwise.
    static void set_mouse_pointer(bool mouse);
    static bool mouse_pointer();
    // Pointer events applied in this frame's input step, in order (the event system reads them).
    static const std::vector<PointerEvent>& pointer_events();

    // Names as scripts write them ("back", "escape", "space", "shift", "enter", "F5", "F11",
    // "up", "down", "left", "right", "a" … "z"), any case.
    static std::optional<Key> key_from_name(std::string_view name);
    static const char* key_name(Key key);

    // The input step; run by the engine context's first input hook.
    static void apply_queue();
};

} // namespace veltrane
