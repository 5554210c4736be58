#pragma once
// The engine as the application builds it: one object, made once at start-up before the first
// frame, that hooks every engine service into the frame in one fixed order (written down in
// engine/core/FRAME_ORDER.md). No service hooks itself in on first use, so what a process
// touches first never changes the order. Only one context lives at a time; destroying it takes
// the hooks out again. The engine's process-wide state is put back to a new process's in one
// place, `reset`. The context owns the services' state, made in the frame's order and let go in
// the reverse one, and hands it to them (engine/core/ContextSlot.h); the physics and navigation
// worlds keep theirs for now.
#include <filesystem>
#include <functional>
#include <memory>
#include <typeinfo>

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

    // Back to a newly started process: every scene unloaded, every delayed call and routine
    // gone, time 0 at scale 1, the random generator seeded with 0, the log emptied, developer
    // overrides cleared, and every service as `reset_services` leaves it. The frame hooks, the
    // sound backend, the notices waiting for the player and the progress store in use stay.
    static void reset(const std::filesystem::path& data_dir = {});
    // The services alone: no adverts or recorded advert calls, analytics events, recorded links,
    // shares, indicators, push messages or call-backs pending, no touches or keys held or
    // queued, the reference display, the player's settings at their defaults, no quit request.
    // `data_dir` is where services keep their files (analytics); empty keeps them in memory.
    static void reset_services(const std::filesystem::path& data_dir);

    // The window's drawing, run at the frame's draw step (after `on_gui`, before removals and
    // the scene switch); empty draws nothing, as without a window.
    static void set_draw(std::function<void()> draw);

    // State the game keeps for the process (a table read once): one `State` per type, made at
    // its first use and owned by the living context, which lets go of it (last made first)
    // before the services' state. Only while a context lives.
    template <class State> static State& keep() {
        void* found = find_kept(typeid(State));
        if (!found)
            found = add_kept(typeid(State), new State,
                             [](void* object) { delete static_cast<State*>(object); });
        return *static_cast<State*>(found);
    }

private:
    static void* find_kept(const std::type_info& type);
    static void* add_kept(const std::type_info& type, void* object, void (*destroy)(void*));

    struct Storage;
    template <class State> static void hand_out(State* state);
    static Storage* living_; // the storage of the context that lives
    std::unique_ptr<Storage> storage_;
};

} // namespace veltrane
