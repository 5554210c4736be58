#pragma once
// The runtime: the active scene, the frame loop in its fixed order, delayed calls, routines,
// deferred removal, copies of templates and scene switching.
//
// The frame order, with the engine's hooks in it, is written down in engine/core/FRAME_ORDER.md;
// the engine context (engine/EngineContext.h) registers the hooks in that order at start-up.
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// A scene load in the background. `progress` runs from 0 to 0.9 while loading and is 1 once the
// scene is active; with `allow_activation` false the load holds at 0.9, ready.
struct AsyncOperation {
    float progress = 0;
    bool allow_activation = true;
    bool is_done = false;
    bool failed = false;
};

enum class Phase { Input, Physics, Animation, Draw, EndOfFrame };

// Builds the objects of a named scene into `scene` (not yet live). False with `error` set when
// the scene cannot be read; the game then stays where it is.
using SceneBuilder = std::function<bool(std::string_view name, Scene& scene, std::string& error)>;

class Runtime {
public:
    // The game's build list, in build-index order; game code can load only these names. The game
    // gives it at start-up (engine/data/SceneSettings.h); it outlives `reset`, as the process's
    // build does. Empty until then.
    static const std::vector<std::string>& build_list();
    static void set_build_list(std::vector<std::string> names);

    // Back to a new process: every scene unloaded, every delayed call and routine gone, time 0.
    static void reset();
    static void set_scene_builder(SceneBuilder builder);

    // Runs one frame of `unscaled_dt` seconds of real time.
    static void frame(float unscaled_dt);

    static Scene* active_scene();
    // An empty live scene, replacing the active one at once (tests build scenes this way).
    static Scene& create_scene(std::string name, int build_index = -1);
    // Requests a switch to a scene of the build list (by name or index) at the end of this
    // frame; the last request of a frame wins. False for a name outside the build list.
    static bool load_scene(std::string_view name);
    static bool load_scene(int build_index);
    // A developer scene (or any build-list scene) by name, switched at the end of the frame.
    static void load_any_scene(std::string_view name);
    static std::shared_ptr<AsyncOperation> load_scene_async(int build_index);
    // Switches at once, between frames (the scenario runner and tests). False if it failed.
    static bool load_scene_now(std::string_view name, std::string* error = nullptr);
    static bool scene_switch_pending();

    // A new empty live object in the active scene (under `parent` if given).
    static SceneObject* create_object(std::string name, SceneObject* parent = nullptr);
    // A copy of a template or of a live object, named "<name>(Clone)", with references inside
    // the copy pointing at the copies; it is live at once unless placed under an inactive parent.
    static SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    static SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                    SceneObject* parent = nullptr);
    // Removal at the end of the frame in which `delay` seconds of game time have passed.
    static void destroy(SceneObject* object, float delay = 0);
    static void destroy(Behaviour* component, float delay = 0);
    // A copy that is not live (for building templates and scenes from other trees).
    static std::unique_ptr<SceneObject> clone_tree(const SceneObject& original,
                                                   std::string root_name);

    // Active objects only, in hierarchy order.
    static SceneObject* find(std::string_view name);
    static SceneObject* find_with_tag(std::string_view tag);
    static std::vector<SceneObject*> find_all_with_tag(std::string_view tag);
    // "A/B/C": A is found among active objects, B and C are children by name, active or not.
    static SceneObject* find_path(std::string_view path);
    template <class T> static T* find_object_of_type(bool include_inactive = false);

    // Engine services hook into the frame here, through the engine context: within a phase,
    // hooks run in the order they were added. `name` shows in the frame trace as
    // "<phase>.<name>". Hooks change only between frames.
    static int add_phase_hook(Phase phase, std::string_view name, std::function<void()> hook);
    static int add_phase_hook(Phase phase, std::function<void()> hook);
    static void remove_phase_hook(int id);
    static void clear_phase_hooks();
    // "<phase>.<name>" of every hook, in the order they run.
    static std::vector<std::string> phase_hook_names();
    // Called with the name of each step of a frame as it begins (tests read the order); empty
    // stops tracing.
    using FrameTrace = std::function<void(std::string_view step)>;
    static void set_frame_trace(FrameTrace trace);

    // Application focus and pause, delivered to enabled components of active objects.
    static void send_application_focus(bool focused);
    static void send_application_pause(bool paused);

    // Calls a component's operation by name with an optional argument, as a binding does.
    static bool call(Behaviour& target, std::string_view op, const OpArg& arg = {});

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class Scene;

    static void activate_subtree(SceneObject& object);
    static void deactivate_subtree(SceneObject& object);
    static void on_component_enabled(Behaviour& c);
    static void on_component_disabled(Behaviour& c);
    static void destroy_now(SceneObject& object);
    // Puts a new tree into the active scene (under `parent` if given), posed if asked, and
    // makes it live when its place is.
    static SceneObject* place(std::unique_ptr<SceneObject> object, SceneObject* parent,
                              const Vec3* position, const Quat* rotation);
    static void destroy_component_now(Behaviour& component);
    static void queue_start(Behaviour& c);
    static void flush_starts();
    static void run_invokes();
    static void run_routines();
    static void run_destroys();
    static void run_scene_switch();
    static void run_async_loads();
    static void unload_active_scene();
    static bool activate_scene(std::unique_ptr<Scene> scene);
    static std::unique_ptr<Scene> build_scene(std::string_view name, int build_index,
                                              std::string& error);
};

template <class T> T* Runtime::find_object_of_type(bool include_inactive) {
    Scene* s = active_scene();
    if (!s) return nullptr;
    T* found = nullptr;
    s->visit([&](SceneObject& o) {
        if (found || (!include_inactive && !o.active_in_hierarchy())) return false;
        if (T* t = o.get_component<T>()) {
            if (include_inactive || t->enabled()) found = t;
        }
        return !found;
    });
    return found;
}

// Short names for game code.
inline SceneObject* find(std::string_view name) {
    return Runtime::find(name);
}
inline SceneObject* find_with_tag(std::string_view tag) {
    return Runtime::find_with_tag(tag);
}
inline std::vector<SceneObject*> find_all_with_tag(std::string_view tag) {
    return Runtime::find_all_with_tag(tag);
}
inline SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    return Runtime::instantiate(original, position, rotation);
}
inline SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return Runtime::instantiate(original, parent);
}
inline void destroy(SceneObject* object, float delay = 0) {
    Runtime::destroy(object, delay);
}
inline void destroy(Behaviour* component, float delay = 0) {
    Runtime::destroy(component, delay);
}

} // namespace veltrane
