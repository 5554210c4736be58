/*
 * Turns queued platform events into a per-frame picture of touches, keys and focus. The queue_
 * functions only append to the queue; apply_queue, run once per frame, clears last frame's
 * changes, applies the events in order through the matching apply overload, then calls the
 * listeners. The query functions read the result, so their answers stay the same until the next
 * apply_queue or reset. Everything lives in one InputState held by the engine context, which must
 * exist before any call that reads or changes it.
 */
#include "engine/input/Input.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Runtime.h"
#include "engine/input/detail/InputState.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <variant>

namespace veltrane {
namespace {

using namespace detail::input;
using State = detail::InputState;

State& state() {
    State* s = detail::ContextSlot<State>::get();
    VELTRANE_EXPECTS(s, "input is used while the engine context lives");
    return *s;
}

// Indexed by Key, so the order must follow the enum. A name too many does not compile, but one too
// few leaves a null pointer at the end, which key_from_name would read.
constexpr std::array<const char*, size_t(Key::Count)> key_names = {
    "escape", "back", "space", "shift", "enter", "F5", "F11", "up", "down", "left",
    "right",  "tab",  "a",     "b",     "c",     "d",  "e",   "f",  "g",    "h",
    "i",      "j",    "k",     "l",     "m",     "n",  "o",   "p",  "q",    "r",
    "s",      "t",    "u",     "v",     "w",     "x",  "y",   "z"};

bool is_live(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// Ended touches stay listed until the next step, so a pointer lifted and pressed again within one
// step has two entries with the same id; only the live one is found. The pointer is good until
// `touches` grows.
Touch* live_touch(int id) {
    for (Touch& t : state().touches)
        if (t.id == id && is_live(t)) return &t;
    return nullptr;
}

void move_touch(Touch& t, Vec2 to) {
    if (to == t.position) return;
    // Several moves in one step add up: 10 to 13 to 18 pixels gives a delta of 8.
    t.delta_position += to - t.position;
    t.position = to;
    // A touch that lands and moves in the same step stays Began, or the game would miss its start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void apply(const PointerEvent& e) {
    State& s = state();
    // Set before the touch is looked at, because a mouse moving with no button down has no touch
    // and returns below.
    if (e.id == 0) s.mouse = e.position;
    Touch* t = live_touch(e.id);
    switch (e.kind) {
    case PointerEvent::Kind::Down:
        if (t) {
            // A second down without a lift in between: treat it as a move of the held touch.
            move_touch(*t, e.position);
            // Recorded as a Move, so readers of pointer_events do not see two Downs for one
            // contact.
            s.applied.push_back({PointerEvent::Kind::Move, e.id, e.position});
            return;
        }
        s.touches.push_back({e.id, TouchPhase::Began, e.position});
        break;
    case PointerEvent::Kind::Move:
        if (!t) return;
        move_touch(*t, e.position);
        break;
    case PointerEvent::Kind::Up:
        if (!t) return;
        // The lift may come at a new position, so the last stretch goes into the delta first.
        // Ended is set afterwards because move_touch may set Moved.
        move_touch(*t, e.position);
        t->phase = TouchPhase::Ended;
        break;
    case PointerEvent::Kind::Cancel:
        if (!t) return;
        t->phase = TouchPhase::Canceled;
        // A cancel is queued without a position; the event passed on takes the touch's last one.
        s.applied.push_back({e.kind, e.id, t->position});
        return;
    }
    // Reached only by events that changed a touch; moves and lifts of a pointer that is not down
    // never get into `applied`.
    s.applied.push_back(e);
}

void apply(const KeyEvent& e) {
    KeyState& k = state().keys[size_t(e.key)];
    // Only a change of `held` counts, so key repeat gives no second went_down. A press and release
    // in one step leaves held false with both went_down and came_up true, so a quick tap is not
    // lost.
    if (e.down && !k.held) {
        k.held = true;
        k.went_down = true;
    } else if (!e.down && k.held) {
        k.held = false;
        k.came_up = true;
    }
}

void apply(const KeyNameEvent& e) {
    state().named_down.push_back(e.name);
}

void apply(const FocusEvent& e) {
    State& s = state();
    if (e.focused == s.focused) return;
    // Stored before the callbacks run, so has_focus() already gives the new state inside them.
    // Losing and regaining focus in one step still sends both calls.
    s.focused = e.focused;
    Runtime::send_application_focus(e.focused);
}

void apply(const PauseEvent& e) {
    State& s = state();
    if (e.paused == s.paused) return;
    s.paused = e.paused;
    Runtime::send_application_pause(e.paused);
}

} // namespace

void Input::install() {}

void Input::add_step_listener(void (*fn)()) {
    state().listeners.push_back(fn);
}

void Input::reset() {
    State& s = state();
    State fresh;
    // Moved out before `s` is overwritten, or the registered listeners would be lost.
    fresh.listeners = std::move(s.listeners);
    fresh.mouse_pointer = s.mouse_pointer; // the device, not the run
    s = std::move(fresh);
}

namespace {
void enqueue(Queued q) {
    state().queue.push_back(std::move(q));
}
} // namespace

void Input::queue_pointer_down(int id, Vec2 pixels) {
    enqueue(PointerEvent{PointerEvent::Kind::Down, id, pixels});
}
void Input::queue_pointer_move(int id, Vec2 pixels) {
    enqueue(PointerEvent{PointerEvent::Kind::Move, id, pixels});
}
void Input::queue_pointer_up(int id, Vec2 pixels) {
    enqueue(PointerEvent{PointerEvent::Kind::Up, id, pixels});
}
void Input::queue_pointer_cancel(int id) {
    enqueue(PointerEvent{PointerEvent::Kind::Cancel, id, {}});
}
void Input::queue_key(Key key, bool down) {
    // Count would index one past the end of the key array when the event is applied.
    VELTRANE_EXPECTS(key != Key::Count, "Key::Count names no key");
    enqueue(KeyEvent{key, down});
}
void Input::queue_key_name(std::string name) {
    enqueue(KeyNameEvent{std::move(name)});
}
void Input::queue_focus(bool focused) {
    enqueue(FocusEvent{focused});
}
void Input::queue_pause(bool paused) {
    enqueue(PauseEvent{paused});
}

// Gives the lowest free id: with touch 0 held and a Down for 1 queued, it is 2. Nothing is
// reserved, so two calls with no event queued between them give the same id.
int Input::unused_pointer_id() {
    const State& s = state();
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.touches.begin(), s.touches.end(),
                                [id](const Touch& t) { return t.id == id && is_live(t); });
        for (const Queued& q : s.queue)
            if (auto* p = std::get_if<PointerEvent>(&q); p && p->id == id) used = true;
        if (!used) return id;
    }
}

void Input::apply_queue() {
    State& s = state();
    // What was lifted last frame is gone; what is still held has not moved yet.
    std::erase_if(s.touches, [](const Touch& t) { return !is_live(t); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.delta_position = {0, 0};
    }
    for (KeyState& k : s.keys)
        k.went_down = k.came_up = false;
    s.named_down.clear();
    s.applied.clear();

    // Focus callbacks may queue more; take the queue first.
    std::vector<Queued> queue;
    // Events queued by callbacks land in the now empty s.queue and wait for the next step;
    // appending to the vector being walked would invalidate the loop.
    queue.swap(s.queue);
    for (const Queued& q : queue)
        std::visit([](const auto& e) { apply(e); }, q);

    // Done once after all events, so the reference values match the final position and the summed
    // delta.
    for (Touch& t : s.touches) {
        t.reference_position = ui::Screen::to_reference(t.position);
        t.reference_delta = ui::Screen::to_reference(t.delta_position);
    }
    // Listeners may queue more input; it waits for the next step.
    for (size_t i = 0; i < s.listeners.size(); ++i)
        s.listeners[i]();
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}
const std::vector<std::string>& Input::named_keys_down() {
    return state().named_down;
}
// Counts touches lifted or cancelled in this step too, so it is still 1 in the frame the only
// finger lifts.
int Input::touch_count() {
    return int(state().touches.size());
}
const Touch& Input::get_touch(int index) {
    VELTRANE_EXPECTS(index >= 0 && index < touch_count(),
                     "a touch index outside the touches of this frame");
    return state().touches[size_t(index)];
}
bool Input::get_key(Key key) {
    return state().keys[size_t(key)].held;
}
bool Input::get_key_down(Key key) {
    return state().keys[size_t(key)].went_down;
}
bool Input::get_key_up(Key key) {
    return state().keys[size_t(key)].came_up;
}
bool Input::back_pressed() {
    return get_key_down(Key::Escape) || get_key_down(Key::Back);
}
bool Input::has_focus() {
    return state().focused;
}
Vec2 Input::mouse_position() {
    return state().mouse;
}
void Input::set_mouse_pointer(bool mouse) {
    state().mouse_pointer = mouse;
}
bool Input::mouse_pointer() {
    return state().mouse_pointer;
}
const std::vector<PointerEvent>& Input::pointer_events() {
    return state().applied;
}

std::optional<Key> Input::key_from_name(std::string_view name) {
    auto lower = [](std::string_view v) {
        std::string out(v);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast.
        for (char& c : out)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(name);
    // Both sides are lowered because the table itself has capitals, as in "F5".
    for (size_t i = 0; i < key_names.size(); ++i)
        if (lower(key_names[i]) == wanted) return Key(i);
    return std::nullopt;
}

const char* Input::key_name(Key key) {
    VELTRANE_EXPECTS(key != Key::Count, "Key::Count names no key");
    return key_names[size_t(key)];
}

} // namespace veltrane
