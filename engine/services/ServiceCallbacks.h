#pragma once
// Call-backs of the platform services, brought to the main thread. A service may post from any
// thread; each call runs once, between frames (at the start of the next frame's input step or
// at the end of the current frame, whichever comes first), and is dropped if its target object
// is gone by then. A call that throws is caught and logged, never passed on to the game.
#include "engine/core/Ref.h"

#include <functional>
#include <mutex>
#include <vector>

namespace veltrane {

namespace detail {
// The calls waiting, held by the engine context.
struct ServiceCallbackQueue {
    struct Pending {
        Handle target;
        std::function<void()> call;
    };
    std::mutex mutex;
    std::vector<Pending> queue;
};
} // namespace detail

class ServiceCallbacks {
public:
    // Nothing to do: the engine context hooks the delivery into the frame at start-up. Kept
    // for callers written when services hooked it in themselves.
    static void install();
    // `target` null: the call has no owner and always runs. Only while the engine context lives.
    static void post(Handle target, std::function<void()> call);
    // Runs what is due now (the frame hooks call this; tests may too).
    static void deliver();
    static size_t pending();
    static void clear();
};

} // namespace veltrane
