#pragma once
// What input holds between frames, kept by the engine context (engine/EngineContext.h).
#include "engine/input/Input.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::detail {

// What waits in the queue until the frame's input step.
namespace input {
struct KeyEvent {
    Key key;
    bool down;
};
struct KeyNameEvent {
    std::string name;
};
struct FocusEvent {
    bool focused;
};
struct PauseEvent {
    bool paused;
};
using Queued = std::variant<PointerEvent, KeyEvent, KeyNameEvent, FocusEvent, PauseEvent>;

struct KeyState {
    bool held = false, went_down = false, came_up = false;
};

} // namespace input

struct InputState {
    std::vector<input::Queued> queue;
    std::vector<Touch> touches;
    std::vector<PointerEvent> applied;
    std::array<input::KeyState, size_t(Key::Count)> keys{};
    std::vector<std::string> named_down;
    bool focused = true;
    bool paused = false;
    bool mouse_pointer = false;
    Vec2 mouse{0, 0};
    std::vector<void (*)()> listeners;
};

} // namespace veltrane::detail
