/*
 * Owns the services' shared state for as long as a context lives and ties the services into the
 * frame. The constructor creates the storage, puts a pointer to each state in its slot and then
 * registers the hooks; the destructor undoes this from the other end, hooks first and storage
 * last. State the game asks for through `keep` goes into the same storage and is found by its
 * type. `reset` works on contents: it unloads the scenes, then resets the services, without
 * rebuilding the storage.
 */
#include "engine/EngineContext.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioState.h"
#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/detail/SceneFinishers.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Share.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/services/TargetIndicators.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/detail/EventSystemState.h"

#include <vector>

namespace veltrane {
namespace {

using detail::ServiceCallbackQueue;

bool alive = false;

// Never destroyed: a context held until process exit lets go of it after statics are gone.
std::function<void()>& draw_hook() {
    static auto* draw = new std::function<void()>;
    return *draw;
}

} // namespace

// Null unless a context lives. The static `find_kept` and `add_kept` have no object to work on, so
// they reach the storage through this non-owning pointer.
EngineContext::Storage* EngineContext::living_ = nullptr;

// A slot holds a plain pointer and is chosen by type, so two states of one type would overwrite
// each other. Null empties the slot.
template <class State> void EngineContext::hand_out(State* state) {
    detail::ContextSlot<State>::current_ = state;
}

// The services' state, in the frame's order (FRAME_ORDER.md): made in this order, let go in
// the reverse one.
struct EngineContext::Storage {
    detail::InputState input;
    detail::EventSystemState interface;
    ServiceCallbackQueue service_callbacks;
    detail::AdsState ads;
    detail::AudioState audio;
    detail::AnimationPhase::Members animation;
    detail::SceneFinisherList scene_finishers; // the scene switch, last in the frame

    // An object with its type erased. A void pointer cannot be deleted directly, so `destroy`
    // casts it back to the type it was made as.
    struct Kept {
        const std::type_info* type;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Kept> kept; // the game's, in the order first used

    // This body runs before the members go, so kept objects are deleted while the services' state
    // still exists. The slots and `living_` are already null by then, so a kept object's
    // destructor must not call `keep`.
    ~Storage() {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            it->destroy(it->object);
    }

    // Service state added to the members above needs a line here too, or its slot is not filled.
    void hand_out_all(bool out) {
        hand_out(out ? &input : nullptr);
        hand_out(out ? &interface : nullptr);
        hand_out(out ? &service_callbacks : nullptr);
        hand_out(out ? &ads : nullptr);
        hand_out(out ? &audio : nullptr);
        hand_out(out ? &animation : nullptr);
        hand_out(out ? &scene_finishers : nullptr);
    }
};

EngineContext::EngineContext() : storage_(std::make_unique<Storage>()) {
    VELTRANE_EXPECTS(!alive, "one engine context at a time");
    alive = true;
    living_ = storage_.get();
    storage_->hand_out_all(true);
    register_frame_hooks();
}

// Hooks go first so that no frame step is left to run against an empty slot. `storage_` is
// destroyed after this body, once the slots and `living_` have let go of it.
EngineContext::~EngineContext() {
    Runtime::clear_phase_hooks();
    draw_hook() = nullptr;
    storage_->hand_out_all(false);
    living_ = nullptr;
    alive = false;
}

void* EngineContext::find_kept(const std::type_info& type) {
    VELTRANE_EXPECTS(living_, "the game keeps state while the engine context lives");
    // Types are compared by value, not by address, because one type can have several type_info
    // objects across shared libraries.
    for (const Storage::Kept& k : living_->kept)
        if (*k.type == type) return k.object;
    return nullptr;
}

// `keep` calls this after `find_kept` returned null, which has checked `living_` and ruled out a
// duplicate. The object is built before it is added: if A's constructor keeps B, B enters the list
// first and outlives A.
void* EngineContext::add_kept(const std::type_info& type, void* object, void (*destroy)(void*)) {
    living_->kept.push_back({&type, object, destroy});
    return object;
}

bool EngineContext::exists() {
    return alive;
}

// Clearing first means a repeated call replaces the hooks instead of doubling them.
void EngineContext::register_frame_hooks() {
    Runtime::clear_phase_hooks();
    // Keep this list and FRAME_ORDER.md the same; a test holds them to each other.
    Runtime::add_phase_hook(Phase::Input, "events", [] { Input::apply_queue(); });
    Runtime::add_phase_hook(Phase::Input, "interface", [] { EventSystem::process(); });
    Runtime::add_phase_hook(Phase::Input, "service_callbacks", [] { ServiceCallbacks::deliver(); });
    Runtime::add_phase_hook(Phase::Input, "ad_countdown", [] { Ads::tick(); });
    Runtime::add_phase_hook(Phase::Input, "audio", [] { Audio::mix_frame(); });
    // Agents move before the fixed steps, so physics and the frame's updates see where they are.
    Runtime::add_phase_hook(Phase::Input, "navigation",
                            [] { NavAgents::get().update(Time::delta_time); });
    Runtime::add_phase_hook(Phase::Physics, "step",
                            [] { detail::PhysicsWorld::get().step(Time::fixed_delta_time); });
    Runtime::add_phase_hook(Phase::Animation, "animators", [] { detail::AnimationPhase::run(); });
    Runtime::add_phase_hook(Phase::Draw, "window", [] {
        // The function is looked up at draw time, so `set_draw` may come after registration.
        // Calling an empty std::function would throw, hence the test.
        if (draw_hook()) draw_hook()();
    });
    Runtime::add_phase_hook(Phase::EndOfFrame, "store_retry", [] { Prefs::retry_saving(); });
    Runtime::add_phase_hook(Phase::EndOfFrame, "service_callbacks",
                            [] { ServiceCallbacks::deliver(); });
}

void EngineContext::reset(const std::filesystem::path& data_dir) {
    // The scene first: its components' last calls may still touch the services.
    Runtime::reset();
    DeveloperOverrides::clear();
    Random::seed(0);
    Log::clear();
    reset_services(data_dir);
}

void EngineContext::reset_services(const std::filesystem::path& data_dir) {
    ServiceCallbacks::clear();
    Ads::reset();
    AdCallRecord::reset();
    Analytics::reset();
    if (!data_dir.empty()) Analytics::set_data_dir(data_dir);
    LinkOpener::reset();
    Share::reset();
    PushMessaging::reset();
    TargetIndicators::reset();
    Display::reset();
    PlayerSettings::reset();
    Application::reset();
    Input::reset();
    EventSystem::reset();
}

// The function and its captures are held until the next call or the end of the context, so what it
// refers to must live that long.
void EngineContext::set_draw(std::function<void()> draw) {
    draw_hook() = std::move(draw);
}

} // namespace veltrane
