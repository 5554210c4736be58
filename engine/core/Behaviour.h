#pragma once
// Base of every component. A component lives on one scene object; the runtime calls its hooks
// in the frame order of the architecture (awake, on_enable, start, fixed_update, update,
// late_update, on_gui, on_disable, on_destroy) and delivers physics and focus events.
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Behaviour : public Object {
public:
    using Base = void;
    static const TypeInfo& static_type();
    virtual const TypeInfo& type() const { return static_type(); }

    Behaviour() = default;
    ~Behaviour() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    template <class T> T* get_component() const;

    // Delayed calls of this component's named operations, in game (scaled) time. An unknown
    // name does nothing. They keep running while the object is inactive and end with it.
    void invoke(std::string_view op, float delay);
    void invoke_repeating(std::string_view op, float delay, float period);
    void cancel_invoke(std::string_view op);
    void cancel_invoke();
    bool is_invoking(std::string_view op) const;
    bool is_invoking() const;

    // Routines: the body runs at once up to its first wait. Deactivating or destroying the
    // object ends them; disabling only the component does not.
    void start_routine(std::string_view name, Routine routine);
    void stop_routine(std::string_view name);
    void stop_all_routines();

    // Hooks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_gui() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_application_focus(bool) {}
    virtual void on_application_pause(bool) {}

private:
    friend class SceneObject;
    friend class Runtime;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool on_enable_called_ = false; // on_enable ran and on_disable has not yet
    uint64_t creation_seq_ = 0;
    std::vector<uint32_t> invoke_slots_; // pending delayed calls of this component
};

} // namespace veltrane
