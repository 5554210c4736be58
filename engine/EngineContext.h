#pragma once
// The engine as the application builds it: one object, made once at start-up before the first
// frame, that hooks every engine service into the frame in one fixed order (written down in
// engine/core/FRAME_ORDER.md). No service hooks itself in on first use, so what a process
// touches first never changes the order. Only one context lives at a time; destroying it takes
// the hooks out again.
#include <functional>

namespace veltrane {

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static bool exists();

    // What the constructor does: every hook out, then every hook in, in the written order.
    static void register_frame_hooks();

    // The window's drawing, run at the frame's draw step (after `on_gui`, before removals and
    // the scene switch); empty draws nothing, as without a window.
    static void set_draw(std::function<void()> draw);
};

} // namespace veltrane
