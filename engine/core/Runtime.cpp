#include "engine/core/Runtime.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <queue>

namespace veltrane {
namespace {

struct InvokeEntry {
    Handle owner;
    const OpInfo* op = nullptr;
    double due = 0;
    float period = 0;
    bool repeating = false;
    bool cancelled = false;
    bool in_use = false;
    long frame_scheduled = 0;
};

struct HeapItem {
    double due;
    uint64_t seq;
    uint32_t slot;
    // std::priority_queue keeps the largest on top; invert for earliest-first.
    bool operator<(const HeapItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

struct RoutineSlot {
    Handle owner;
    std::string name;
    Routine::Handle handle;
    bool dead = false;
    bool running = false;
};

struct DispatchEntry {
    Handle handle;
    int order;
    uint64_t seq;
};

// Components whose class has a given hook, sorted by execution order then creation order.
struct DispatchList {
    std::vector<DispatchEntry> entries;
    bool has_dead = false;

    void insert(Behaviour& b, int order, uint64_t seq) {
        auto less = [](const DispatchEntry& a, std::pair<int, uint64_t> k) {
            return a.order != k.first ? a.order < k.first : a.seq < k.second;
        };
        auto it = entries.end();
        if (!entries.empty() && less(entries.back(), {order, seq}))
            it = entries.end();
        else
            it = std::lower_bound(entries.begin(), entries.end(), std::pair{order, seq}, less);
        entries.insert(it, {b.handle(), order, seq});
    }

    template <class F> void run(F&& hook) {
        // Entries are only added between passes, so the size is fixed here.
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            auto* b = static_cast<Behaviour*>(ObjectRegistry::lookup(entries[i].handle));
            if (!b) {
                has_dead = true;
                continue;
            }
            if (!b->is_active_and_enabled()) continue;
            hook(*b);
        }
        if (has_dead) {
            std::erase_if(entries,
                          [](const DispatchEntry& e) { return !ObjectRegistry::lookup(e.handle); });
            has_dead = false;
        }
    }
};

struct PendingDestroy {
    Handle target;
    double due;
};

struct AsyncLoad {
    int build_index;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> staged;
};

struct PhaseHook {
    int id;
    Phase phase;
    std::string trace_name; // "<phase>.<hook>"
    std::function<void()> hook;
};

struct State {
    bool in_frame = false;
    std::unique_ptr<Scene> active;
    SceneBuilder builder;
    std::vector<Handle> pending_starts;
    DispatchList update_list, fixed_list, late_list, gui_list;
    std::vector<InvokeEntry> invokes;
    std::vector<uint32_t> free_invokes;
    std::priority_queue<HeapItem> heap;
    std::vector<RoutineSlot> routines;
    std::vector<PendingDestroy> destroys;
    std::optional<std::string> switch_request;
    std::vector<AsyncLoad> async_loads;
    std::vector<PhaseHook> hooks;
    int next_hook_id = 1;
    Runtime::FrameTrace trace;
    double fixed_accumulator = 0;
    uint64_t seq = 0;
    uint64_t creation_seq = 0;
    static inline bool alive = false;
    State() { alive = true; }
    ~State() { alive = false; }
};

State& state() {
    static State s;
    return s;
}

constexpr int max_fixed_steps_per_frame = 8;

Behaviour* behaviour(Handle h) {
    return static_cast<Behaviour*>(ObjectRegistry::lookup(h));
}

const char* phase_name(Phase phase) {
    switch (phase) {
    case Phase::Input:
        return "input";
    case Phase::Physics:
        return "physics";
    case Phase::Animation:
        return "animation";
    case Phase::Draw:
        return "draw";
    case Phase::EndOfFrame:
        return "end_of_frame";
    }
    return "?";
}

void trace(std::string_view step) {
    State& s = state();
    if (s.trace) s.trace(step);
}

void run_hooks(Phase phase) {
    State& s = state();
    for (size_t i = 0; i < s.hooks.size(); ++i)
        if (s.hooks[i].phase == phase) {
            if (s.trace) s.trace(s.hooks[i].trace_name);
            auto hook = s.hooks[i].hook; // the hook may remove itself
            hook();
        }
}

uint32_t allocate_invoke() {
    State& s = state();
    if (!s.free_invokes.empty()) {
        uint32_t slot = s.free_invokes.back();
        s.free_invokes.pop_back();
        return slot;
    }
    s.invokes.emplace_back();
    return static_cast<uint32_t>(s.invokes.size() - 1);
}

void release_invoke(uint32_t slot) {
    State& s = state();
    s.invokes[slot] = InvokeEntry{};
    s.free_invokes.push_back(slot);
}

void resume_routine(size_t index) {
    State& s = state();
    Routine::Handle h = s.routines[index].handle;
    s.routines[index].running = true;
    h.resume();
    // The routine may have started others, so the vector may have moved.
    RoutineSlot& slot = s.routines[index];
    slot.running = false;
    if (h.done() || slot.dead) {
        h.destroy();
        slot.handle = {};
        slot.dead = true;
    }
}

bool routine_due(const RoutineWake& w) {
    if (Time::frame_count <= w.after_frame) return false;
    switch (w.kind) {
    case RoutineWake::Kind::Now:
    case RoutineWake::Kind::NextFrame:
        return true;
    case RoutineWake::Kind::GameTime:
        return Time::time >= w.until - 1e-9;
    case RoutineWake::Kind::UnscaledTime:
        return Time::unscaled_time >= w.until - 1e-9;
    }
    return false;
}

void stop_routines_of(Behaviour& b, const std::string_view* name) {
    State& s = state();
    for (RoutineSlot& r : s.routines) {
        if (r.dead || r.owner != b.handle()) continue;
        if (name && r.name != *name) continue;
        r.dead = true;
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

} // namespace

// Behaviour members that need the runtime's state.

Behaviour::~Behaviour() {
    // Templates held in statics may outlive the runtime at process exit.
    if (!State::alive) return;
    State& s = state();
    for (uint32_t slot : invoke_slots_)
        s.invokes[slot].cancelled = true;
    stop_routines_of(*this, nullptr);
}

void Behaviour::invoke(std::string_view op_name, float delay) {
    invoke_repeating(op_name, delay, -1.0f);
}

void Behaviour::invoke_repeating(std::string_view op_name, float delay, float period) {
    const OpInfo* op = type().op(op_name);
    if (!op) return;
    State& s = state();
    uint32_t slot = allocate_invoke();
    InvokeEntry& e = s.invokes[slot];
    e.owner = handle();
    e.op = op;
    e.due = Time::time + std::max(0.0f, delay);
    e.period = period;
    e.repeating = period >= 0.0f;
    e.in_use = true;
    e.frame_scheduled = Time::frame_count;
    invoke_slots_.push_back(slot);
    s.heap.push({e.due, ++s.seq, slot});
}

void Behaviour::cancel_invoke(std::string_view op_name) {
    State& s = state();
    std::erase_if(invoke_slots_, [&](uint32_t slot) {
        if (s.invokes[slot].op->name != op_name) return false;
        s.invokes[slot].cancelled = true;
        return true;
    });
}

void Behaviour::cancel_invoke() {
    State& s = state();
    for (uint32_t slot : invoke_slots_)
        s.invokes[slot].cancelled = true;
    invoke_slots_.clear();
}

bool Behaviour::is_invoking(std::string_view op_name) const {
    const State& s = state();
    for (uint32_t slot : invoke_slots_)
        if (s.invokes[slot].op->name == op_name) return true;
    return false;
}

bool Behaviour::is_invoking() const {
    return !invoke_slots_.empty();
}

void Behaviour::start_routine(std::string_view routine_name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!object_ || !object_->active_in_hierarchy()) {
        // Like a routine started on an inactive object: it never runs.
        h.destroy();
        return;
    }
    State& s = state();
    s.routines.push_back({handle(), std::string(routine_name), h});
    resume_routine(s.routines.size() - 1);
}

void Behaviour::stop_routine(std::string_view routine_name) {
    stop_routines_of(*this, &routine_name);
}

void Behaviour::stop_all_routines() {
    stop_routines_of(*this, nullptr);
}

namespace detail {
long current_frame() {
    return Time::frame_count;
}
double current_game_time() {
    return Time::time;
}
double current_unscaled_time() {
    return Time::unscaled_time;
}
} // namespace detail

// Runtime.

static std::vector<std::string>& build_list_storage() {
    static std::vector<std::string> list;
    return list;
}

const std::vector<std::string>& Runtime::build_list() {
    return build_list_storage();
}

void Runtime::set_build_list(std::vector<std::string> names) {
    build_list_storage() = std::move(names);
}

void Runtime::set_scene_builder(SceneBuilder builder) {
    state().builder = std::move(builder);
}

void Runtime::reset() {
    State& s = state();
    unload_active_scene();
    s.async_loads.clear();
    s.switch_request.reset();
    s.pending_starts.clear();
    s.destroys.clear();
    for (RoutineSlot& r : s.routines)
        if (r.handle) r.handle.destroy();
    s.routines.clear();
    s.invokes.clear();
    s.free_invokes.clear();
    s.heap = {};
    s.update_list.entries.clear();
    s.fixed_list.entries.clear();
    s.late_list.entries.clear();
    s.gui_list.entries.clear();
    s.fixed_accumulator = 0;
    Time::reset();
}

int Runtime::add_phase_hook(Phase phase, std::function<void()> hook) {
    return add_phase_hook(phase, "hook", std::move(hook));
}

int Runtime::add_phase_hook(Phase phase, std::string_view name, std::function<void()> hook) {
    State& s = state();
    VELTRANE_EXPECTS(!s.in_frame, "phase hooks change between frames");
    int id = s.next_hook_id++;
    s.hooks.push_back(
        {id, phase, std::string(phase_name(phase)) + "." + std::string(name), std::move(hook)});
    return id;
}

void Runtime::remove_phase_hook(int id) {
    std::erase_if(state().hooks, [id](const PhaseHook& h) { return h.id == id; });
}

void Runtime::clear_phase_hooks() {
    // A context held until process exit may outlive the runtime's state.
    if (!State::alive) return;
    State& s = state();
    VELTRANE_EXPECTS(!s.in_frame, "phase hooks change between frames");
    s.hooks.clear();
}

std::vector<std::string> Runtime::phase_hook_names() {
    std::vector<std::string> names;
    for (const PhaseHook& h : state().hooks)
        names.push_back(h.trace_name);
    return names;
}

void Runtime::set_frame_trace(FrameTrace trace) {
    state().trace = std::move(trace);
}

// Lifecycle.

void Runtime::queue_start(Behaviour& c) {
    if (c.started_ || c.start_queued_) return;
    c.start_queued_ = true;
    state().pending_starts.push_back(c.handle());
}

void Runtime::on_component_enabled(Behaviour& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.creation_seq_ = ++state().creation_seq;
        c.awake();
    }
    if (c.enabled_ && c.object_->active_in_hierarchy_ && !c.on_enable_called_) {
        c.on_enable_called_ = true;
        c.on_enable();
        queue_start(c);
    }
}

void Runtime::on_component_disabled(Behaviour& c) {
    if (!c.on_enable_called_) return;
    c.on_enable_called_ = false;
    c.on_disable();
}

void Runtime::activate_subtree(SceneObject& o) {
    if (!o.active_self_ || o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = true;
    // Index loops: hooks may add components and children.
    for (size_t i = 0; i < o.components_.size() && o.active_in_hierarchy_; ++i)
        on_component_enabled(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size() && o.active_in_hierarchy_; ++i)
        activate_subtree(*o.children_[i]);
}

void Runtime::deactivate_subtree(SceneObject& o) {
    if (!o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& c = *o.components_[i];
        on_component_disabled(c);
        stop_routines_of(c, nullptr);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        deactivate_subtree(*o.children_[i]);
}

void Runtime::flush_starts() {
    State& s = state();
    // Starts may create objects whose starts run in this same pass.
    for (size_t i = 0; i < s.pending_starts.size(); ++i) {
        Behaviour* b = behaviour(s.pending_starts[i]);
        if (!b) continue;
        b->start_queued_ = false;
        if (b->started_ || !b->is_active_and_enabled()) continue;
        b->started_ = true;
        b->start();
        const TypeInfo& t = b->type();
        if (t.has_update) s.update_list.insert(*b, t.execution_order, b->creation_seq_);
        if (t.has_fixed_update) s.fixed_list.insert(*b, t.execution_order, b->creation_seq_);
        if (t.has_late_update) s.late_list.insert(*b, t.execution_order, b->creation_seq_);
        if (t.has_on_gui) s.gui_list.insert(*b, t.execution_order, b->creation_seq_);
    }
    s.pending_starts.clear();
}

// Frame.

void Runtime::frame(float unscaled_dt) {
    State& s = state();
    VELTRANE_EXPECTS(std::isfinite(unscaled_dt) && unscaled_dt >= 0,
                     "a frame lasts a finite time that is not negative");
    VELTRANE_EXPECTS(!s.in_frame, "a frame is run from inside a frame");
    VELTRANE_EXPECTS(!s.hooks.empty(), "the engine context is built before the first frame");
    s.in_frame = true;
    struct FrameEnd {
        bool& flag;
        ~FrameEnd() { flag = false; }
    } frame_end{s.in_frame};
    ++Time::frame_count;
    Time::unscaled_delta_time = unscaled_dt;
    Time::unscaled_time += unscaled_dt;
    Time::delta_time = unscaled_dt * Time::time_scale;
    Time::time += Time::delta_time;

    run_hooks(Phase::Input);
    // Components made by the interface's bindings start before their first fixed step.
    trace("start");
    flush_starts();

    s.fixed_accumulator += Time::delta_time;
    int steps = 0;
    const float frame_delta = Time::delta_time;
    while (s.fixed_accumulator + 1e-7 >= Time::fixed_delta_time &&
           steps < max_fixed_steps_per_frame) {
        s.fixed_accumulator -= Time::fixed_delta_time;
        ++steps;
        Time::in_fixed_step = true;
        Time::delta_time = Time::fixed_delta_time;
        trace("fixed_update");
        s.fixed_list.run([](Behaviour& b) { b.fixed_update(); });
        run_hooks(Phase::Physics);
        Time::in_fixed_step = false;
        Time::delta_time = frame_delta;
    }
    if (steps == max_fixed_steps_per_frame)
        s.fixed_accumulator = std::min<double>(s.fixed_accumulator, Time::fixed_delta_time);

    trace("start");
    flush_starts();
    trace("update");
    s.update_list.run([](Behaviour& b) { b.update(); });
    trace("delayed_calls");
    run_invokes();
    trace("routines");
    run_routines();
    run_hooks(Phase::Animation);
    trace("late_update");
    s.late_list.run([](Behaviour& b) { b.late_update(); });
    trace("on_gui");
    s.gui_list.run([](Behaviour& b) { b.on_gui(); });
    run_hooks(Phase::Draw);
    run_hooks(Phase::EndOfFrame);
    trace("removals");
    run_destroys();
    trace("async_loads");
    run_async_loads();
    trace("scene_switch");
    run_scene_switch();
}

void Runtime::run_invokes() {
    State& s = state();
    const long frame = Time::frame_count;
    const double now = Time::time;
    while (!s.heap.empty()) {
        HeapItem top = s.heap.top();
        InvokeEntry& e = s.invokes[top.slot];
        if (e.cancelled) {
            s.heap.pop();
            release_invoke(top.slot);
            continue;
        }
        // Everything left was scheduled later than this one or is not yet due (see the heap order).
        if (top.due > now + 1e-9 || e.frame_scheduled >= frame) break;
        s.heap.pop();
        Behaviour* owner = behaviour(e.owner);
        if (!owner) {
            release_invoke(top.slot);
            continue;
        }
        const OpInfo* op = e.op;
        if (e.repeating) {
            // Re-armed from its due time; at most once per frame.
            e.due = e.period > 0 ? e.due + e.period : now;
            e.frame_scheduled = frame;
            s.heap.push({e.due, ++s.seq, top.slot});
        } else {
            std::erase(owner->invoke_slots_, top.slot);
            release_invoke(top.slot);
        }
        op->call(*owner, {});
    }
}

void Runtime::run_routines() {
    State& s = state();
    const size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot& r = s.routines[i];
        if (r.dead || !r.handle) continue;
        if (!behaviour(r.owner)) {
            r.handle.destroy();
            r.handle = {};
            r.dead = true;
            continue;
        }
        if (routine_due(r.handle.promise().wake)) resume_routine(i);
    }
    std::erase_if(s.routines, [](const RoutineSlot& r) { return r.dead && !r.running; });
}

// Removal.

void Runtime::destroy(SceneObject* object, float delay) {
    if (!object || !object->scene_) return; // templates are never removed this way
    object->destroy_queued_ = true;
    state().destroys.push_back({object->handle(), Time::time + std::max(0.0f, delay)});
}

void Runtime::destroy(Behaviour* component, float delay) {
    if (!component) return;
    state().destroys.push_back({component->handle(), Time::time + std::max(0.0f, delay)});
}

void Runtime::run_destroys() {
    State& s = state();
    // Removal hooks may queue more removals; those due now go in this same pass.
    for (size_t i = 0; i < s.destroys.size();) {
        PendingDestroy d = s.destroys[i];
        if (d.due > Time::time + 1e-9) {
            ++i;
            continue;
        }
        s.destroys.erase(s.destroys.begin() + static_cast<long>(i));
        Object* target = ObjectRegistry::lookup(d.target);
        if (auto* o = dynamic_cast<SceneObject*>(target))
            destroy_now(*o);
        else if (auto* c = dynamic_cast<Behaviour*>(target))
            destroy_component_now(*c);
    }
}

void Runtime::destroy_component_now(Behaviour& c) {
    SceneObject& o = *c.object_;
    on_component_disabled(c);
    if (c.awoken_) c.on_destroy();
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void Runtime::destroy_now(SceneObject& o) {
    if (o.active_in_hierarchy_) deactivate_subtree(o);
    o.visit([](SceneObject& x) {
        for (size_t i = 0; i < x.components_.size(); ++i) {
            Behaviour& c = *x.components_[i];
            if (c.awoken_) c.on_destroy();
        }
    });
    if (!o.scene_) return;
    std::unique_ptr<SceneObject> owned = o.detach_from_parent();
    // Deleting it ends its delayed calls and routines (component destructors) and nulls refs.
}

// Copies.

std::unique_ptr<SceneObject> Runtime::clone_tree(const SceneObject& original,
                                                 std::string root_name) {
    CopyMap map;
    struct Pair {
        const Behaviour* from;
        Behaviour* to;
    };
    std::vector<Pair> pairs;
    auto copy_object = [&](auto&& self, const SceneObject& src) -> std::unique_ptr<SceneObject> {
        auto dst = std::make_unique<SceneObject>(src.name);
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->active_self_ = src.active_self_;
        dst->transform_.set_local_position(src.transform_.local_position());
        dst->transform_.set_local_rotation(src.transform_.local_rotation());
        dst->transform_.set_local_scale(src.transform_.local_scale());
        map.copies[src.handle().key()] = dst.get();
        for (const auto& c : src.components_) {
            const TypeInfo& t = c->type();
            if (!t.create) continue;
            std::unique_ptr<Behaviour> copy(t.create());
            copy->object_ = dst.get();
            copy->enabled_ = c->enabled_;
            map.copies[c->handle().key()] = copy.get();
            pairs.push_back({c.get(), copy.get()});
            dst->components_.push_back(std::move(copy));
        }
        for (const auto& child : src.children_) {
            auto cc = self(self, *child);
            cc->parent_ = dst.get();
            dst->children_.push_back(std::move(cc));
        }
        return dst;
    };
    std::unique_ptr<SceneObject> root = copy_object(copy_object, original);
    root->name = std::move(root_name);
    // Fields are copied once every copy exists, so references inside the tree can be remapped.
    for (const Pair& p : pairs) {
        const TypeInfo& t = p.from->type();
        for (const FieldInfo& f : t.fields)
            f.type->copy(f.address(*p.to), f.address(const_cast<Behaviour&>(*p.from)), map);
    }
    return root;
}

SceneObject* Runtime::place(std::unique_ptr<SceneObject> object, SceneObject* parent,
                            const Vec3* position, const Quat* rotation) {
    Scene* scene = parent ? parent->scene_ : active_scene();
    if (!scene) return nullptr;
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        scene->roots_.push_back(std::move(object));
    }
    raw->visit([scene](SceneObject& x) { x.scene_ = scene; });
    // Posed before it goes live, so its awake sees where it stands.
    if (position) raw->transform_.set_position(*position);
    if (rotation) raw->transform_.set_rotation(*rotation);
    if (scene->live_ && (!parent || parent->active_in_hierarchy_)) activate_subtree(*raw);
    return raw;
}

SceneObject* Runtime::instantiate(const SceneObject& original, SceneObject* parent) {
    if (!(parent ? parent->scene_ : active_scene())) return nullptr;
    return place(clone_tree(original, original.name + "(Clone)"), parent, nullptr, nullptr);
}

SceneObject* Runtime::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                  SceneObject* parent) {
    if (!(parent ? parent->scene_ : active_scene())) return nullptr;
    return place(clone_tree(original, original.name + "(Clone)"), parent, &position, &rotation);
}

SceneObject* Runtime::create_object(std::string name, SceneObject* parent) {
    return place(std::make_unique<SceneObject>(std::move(name)), parent, nullptr, nullptr);
}

// Lookups.

// The first active object, in hierarchy order, that `matches`.
template <class F> static SceneObject* first_active(F&& matches) {
    Scene* s = Runtime::active_scene();
    if (!s) return nullptr;
    SceneObject* found = nullptr;
    s->visit([&](SceneObject& o) {
        if (found || !o.active_in_hierarchy()) return false;
        if (matches(o)) found = &o;
        return !found;
    });
    return found;
}

SceneObject* Runtime::find(std::string_view name) {
    return first_active([name](const SceneObject& o) { return o.name == name; });
}

SceneObject* Runtime::find_with_tag(std::string_view tag) {
    return first_active([tag](const SceneObject& o) { return o.tag == tag; });
}

std::vector<SceneObject*> Runtime::find_all_with_tag(std::string_view tag) {
    std::vector<SceneObject*> out;
    if (Scene* s = active_scene()) {
        s->visit([&](SceneObject& o) {
            if (!o.active_in_hierarchy_) return false;
            if (o.tag == tag) out.push_back(&o);
            return true;
        });
    }
    return out;
}

SceneObject* Runtime::find_path(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    first_active(
        [&](SceneObject& o) { return o.name == first && (found = o.find_path(rest)) != nullptr; });
    return found;
}

// Scenes.

Scene* Runtime::active_scene() {
    return state().active.get();
}

void Runtime::unload_active_scene() {
    State& s = state();
    if (!s.active) return;
    Scene& scene = *s.active;
    while (!scene.roots_.empty())
        destroy_now(*scene.roots_.front());
    scene.live_ = false;
    s.active.reset();
}

bool Runtime::activate_scene(std::unique_ptr<Scene> scene) {
    State& s = state();
    unload_active_scene();
    s.active = std::move(scene);
    s.active->live_ = true;
    Scene& live = *s.active;
    for (size_t i = 0; i < live.roots_.size(); ++i)
        activate_subtree(*live.roots_[i]);
    return true;
}

Scene& Runtime::create_scene(std::string name, int build_index) {
    activate_scene(std::make_unique<Scene>(std::move(name), build_index));
    return *state().active;
}

static int build_index_of(std::string_view name) {
    const auto& list = Runtime::build_list();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<Scene> Runtime::build_scene(std::string_view name, int build_index,
                                            std::string& error) {
    State& s = state();
    if (!s.builder) {
        error = "no scene builder is set";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(std::string(name), build_index);
    if (!s.builder(name, *scene, error)) return nullptr;
    return scene;
}

bool Runtime::load_scene(std::string_view name) {
    if (build_index_of(name) < 0) {
        Log::line("Scene load refused: the name is not in the build list");
        return false;
    }
    state().switch_request = std::string(name);
    return true;
}

bool Runtime::load_scene(int build_index) {
    const auto& list = build_list();
    if (build_index < 0 || build_index >= static_cast<int>(list.size())) {
        Log::line("Scene load refused: build index " + std::to_string(build_index) +
                  " is not in the build list");
        return false;
    }
    state().switch_request = list[build_index];
    return true;
}

void Runtime::load_any_scene(std::string_view name) {
    state().switch_request = std::string(name);
}

bool Runtime::scene_switch_pending() {
    return state().switch_request.has_value();
}

bool Runtime::load_scene_now(std::string_view name, std::string* error) {
    std::string e;
    std::unique_ptr<Scene> scene = build_scene(name, build_index_of(name), e);
    if (!scene) {
        Log::line("Scene \"" + std::string(name) + "\" could not be loaded: " + e);
        if (error) *error = e;
        return false;
    }
    state().switch_request.reset();
    return activate_scene(std::move(scene));
}

void Runtime::run_scene_switch() {
    State& s = state();
    if (!s.switch_request) return;
    std::string name = *std::exchange(s.switch_request, std::nullopt);
    load_scene_now(name);
}

std::shared_ptr<AsyncOperation> Runtime::load_scene_async(int build_index) {
    auto op = std::make_shared<AsyncOperation>();
    const auto& list = build_list();
    if (build_index < 0 || build_index >= static_cast<int>(list.size())) {
        Log::line("Scene load refused: build index " + std::to_string(build_index) +
                  " is not in the build list");
        op->failed = true;
        op->is_done = true;
        return op;
    }
    state().async_loads.push_back({build_index, op, nullptr});
    return op;
}

void Runtime::run_async_loads() {
    State& s = state();
    for (size_t i = 0; i < s.async_loads.size();) {
        AsyncLoad& load = s.async_loads[i];
        if (!load.staged) {
            // Built in the first frame after the request, then held at 0.9 until allowed.
            std::string error;
            load.staged = build_scene(build_list()[load.build_index], load.build_index, error);
            if (!load.staged) {
                Log::line("Scene \"" + build_list()[load.build_index] +
                          "\" could not be loaded: " + error);
                load.op->failed = true;
                load.op->is_done = true;
                s.async_loads.erase(s.async_loads.begin() + static_cast<long>(i));
                continue;
            }
            load.op->progress = 0.9f;
            ++i;
            continue;
        }
        if (load.op->allow_activation) {
            auto op = load.op;
            std::unique_ptr<Scene> scene = std::move(load.staged);
            s.async_loads.erase(s.async_loads.begin() + static_cast<long>(i));
            s.switch_request.reset();
            activate_scene(std::move(scene));
            op->progress = 1.0f;
            op->is_done = true;
            // A new scene: any other pending background load belonged to the old one's wishes.
            continue;
        }
        ++i;
    }
}

// Events and calls.

static void send_to_all(const std::function<void(Behaviour&)>& f) {
    Scene* s = Runtime::active_scene();
    if (!s) return;
    std::vector<Handle> targets;
    s->visit([&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return false;
        for (const auto& c : o.components())
            if (c->enabled()) targets.push_back(c->handle());
        return true;
    });
    for (Handle h : targets)
        if (Behaviour* b = behaviour(h)) f(*b);
}

void Runtime::send_application_focus(bool focused) {
    send_to_all([focused](Behaviour& b) { b.on_application_focus(focused); });
}

void Runtime::send_application_pause(bool paused) {
    send_to_all([paused](Behaviour& b) { b.on_application_pause(paused); });
}

bool Runtime::call(Behaviour& target, std::string_view op_name, const OpArg& arg) {
    const OpInfo* op = target.type().op(op_name);
    if (!op) return false;
    return call_op(*op, target, arg);
}

} // namespace veltrane
