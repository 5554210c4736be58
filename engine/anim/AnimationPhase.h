#pragma once
// The components that move in the runtime's animation phase (controllers, clip players,
// tweens), advanced in the order they were made, each while it is enabled on an active object
// and by the frame's game time. Components join when made and leave when destroyed.
#include "engine/core/Behaviour.h"

#include <vector>

namespace veltrane::detail {

class AnimationPhase {
public:
    using Advance = void (*)(Behaviour& component, float dt);
    // Joining needs the engine context; leaving after it is gone (a scene torn down at process
    // exit) does nothing.
    static void add(Behaviour& component, Advance advance);
    static void remove(Behaviour& component);
    // Advances every member (the engine context's animation hook).
    static void run();

    // The members, held by the engine context.
    struct Members {
        struct Entry {
            Behaviour* component;
            Advance advance;
        };
        std::vector<Entry> entries;
        bool running = false;
    };
};

} // namespace veltrane::detail
