/*
 * Runs one state machine per component over shared, read-only controller data. Parameter writes
 * only store values; advance, called from the animation phase, moves time, fires events and then
 * takes transitions, which test those values. Before the controller is used, bind rebuilds the
 * runtime values if its pointer has changed, so that state and parameter indices fit it. Events
 * run component operations in the middle of a step, so advance checks afterwards whether the state
 * or controller was changed before it goes on.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/AnimatorControllerFieldOps.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace veltrane {

namespace {

// Ends a frame in which transitions keep leading on, such as A -> B -> A with conditions that stay
// true.
constexpr int max_hops_per_frame = 8;
// Exit times are compared with a little slack: frame times summed in floating point land a
// hair short of a whole second.
constexpr double time_slack = 1e-5;

// A static string, since the name and pose getters return references even when there is no state.
const std::string& empty_text() {
    static const std::string e;
    return e;
}

} // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("set_trigger", &Animator::set_trigger_op)
        .op("reset_trigger", &Animator::reset_trigger_op)
        .op("play", &Animator::play_op);
}

Animator::Animator() {
    detail::AnimationPhase::add(
        *this, [](Behaviour& b, float dt) { static_cast<Animator&>(b).advance(dt); });
}

Animator::~Animator() {
    detail::AnimationPhase::remove(*this);
}

void Animator::awake() {
    // A controller named in code before the object went live.
    if (!controller.controller && !controller.name.empty()) {
        std::string error;
        if (!set_controller(controller.name, error)) Log::line(error);
    }
    bind();
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> c) {
    controller.name = c ? c->name : std::string();
    controller.controller = std::move(c);
    bind();
}

bool Animator::set_controller(std::string_view controller_name, std::string& error) {
    auto c = AnimatorController::load(controller_name, error);
    if (!c) return false;
    set_controller(std::move(c));
    return true;
}

// Compares pointers, so nothing is reset while the same controller object stays in place, and a
// direct change to the public `controller` field is picked up by the next call. It ends with one
// value per parameter, in the controller's order, or with state -1 and no values without a
// controller.
void Animator::bind() const {
    if (bound_ == controller.controller && (bound_ || state_ < 0)) return;
    bound_ = controller.controller;
    values_.clear();
    state_ = -1;
    time_ = 0;
    entered_ = true;
    blend_from_ = -1;
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters) {
        Value v;
        // Only a Bool takes its default flag; a trigger starts unset.
        v.flag = p.type == AnimatorParameterType::Bool && p.default_bool;
        v.integer = p.default_int;
        v.number = p.default_float;
        values_.push_back(v);
    }
    state_ = bound_->default_state;
}

// Binds first, so the position put in `index` fits values_; it is -1, with a null result, for an
// unknown name or no controller.
const AnimatorParameter* Animator::parameter(std::string_view name, int& index) const {
    bind();
    index = bound_ ? bound_->find_parameter(name) : -1;
    return index < 0 ? nullptr : &bound_->parameters[static_cast<size_t>(index)];
}

void Animator::set_bool(std::string_view name, bool value) {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    if (p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger))
        values_[static_cast<size_t>(i)].flag = value;
}

bool Animator::get_bool(std::string_view name) const {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    return p &&
           (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
           values_[static_cast<size_t>(i)].flag;
}

void Animator::set_trigger(std::string_view name) {
    set_bool(name, true);
}

void Animator::reset_trigger(std::string_view name) {
    set_bool(name, false);
}

void Animator::set_float(std::string_view name, float value) {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    // NaN and infinities are dropped, and an Int is clamped before the cast, which is undefined
    // outside int's range; 2.7 is stored as 2 and -2.7 as -2.
    if (!p || !std::isfinite(value)) return;
    if (p->type == AnimatorParameterType::Float) values_[static_cast<size_t>(i)].number = value;
    if (p->type == AnimatorParameterType::Int)
        values_[static_cast<size_t>(i)].integer =
            static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f));
}

float Animator::get_float(std::string_view name) const {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    if (!p) return 0;
    if (p->type == AnimatorParameterType::Float) return values_[static_cast<size_t>(i)].number;
    if (p->type == AnimatorParameterType::Int)
        return static_cast<float>(values_[static_cast<size_t>(i)].integer);
    return 0;
}

void Animator::set_integer(std::string_view name, int value) {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    if (!p) return;
    if (p->type == AnimatorParameterType::Int) values_[static_cast<size_t>(i)].integer = value;
    if (p->type == AnimatorParameterType::Float)
        values_[static_cast<size_t>(i)].number = static_cast<float>(value);
}

int Animator::get_integer(std::string_view name) const {
    int i = 0;
    const AnimatorParameter* p = parameter(name, i);
    if (!p) return 0;
    if (p->type == AnimatorParameterType::Int) return values_[static_cast<size_t>(i)].integer;
    if (p->type == AnimatorParameterType::Float)
        return static_cast<int>(
            std::clamp(values_[static_cast<size_t>(i)].number, -2.0e9f, 2.0e9f));
    return 0;
}

bool Animator::has_parameter(std::string_view name) const {
    int i = 0;
    return parameter(name, i) != nullptr;
}

const std::string& Animator::current_state_name() const {
    bind();
    return state_ < 0 ? empty_text() : bound_->states[static_cast<size_t>(state_)].name;
}

const std::string& Animator::current_pose() const {
    bind();
    return state_ < 0 ? empty_text() : bound_->states[static_cast<size_t>(state_)].pose;
}

float Animator::normalized_time() const {
    bind();
    return static_cast<float>(time_);
}

AnimatorStateInfo Animator::current_state_info(int layer) const {
    bind();
    if (layer != 0 || state_ < 0) return {};
    const AnimatorState& s = bound_->states[static_cast<size_t>(state_)];
    return {s.name, s.pose, static_cast<float>(time_), s.length, s.loop};
}

// Enters the state even when it is the current one, and sets the time after enter, which resets it
// to 0. A looping state accepts times past 1, so 2.5 starts halfway through the third pass. An
// event at exactly the start time fires on the next step.
bool Animator::play(std::string_view state_name, float at) {
    bind();
    int s = bound_ ? bound_->find_state(state_name) : -1;
    if (s < 0 || !std::isfinite(at)) return false;
    enter(s);
    blend_from_ = -1;
    const bool loop = bound_->states[static_cast<size_t>(s)].loop;
    time_ = std::clamp(static_cast<double>(at), 0.0, loop ? 1.0e6 : 1.0);
    return true;
}

// Counts an entry into the current state too, so that a restart made by an event is noticed. The
// blend is left to the callers.
void Animator::enter(int state) {
    if (trace) {
        const std::string& from =
            state_ < 0 ? empty_text() : bound_->states[static_cast<size_t>(state_)].name;
        Log::line("Animator " + object().name + ": " + from + " -> " +
                  bound_->states[static_cast<size_t>(state)].name);
    }
    state_ = state;
    time_ = 0;
    entered_ = true;
    ++entries_;
}

// All conditions must hold, and an empty list does, which is how a transition with only an exit
// time fires. Triggers are only looked at here; take_transition clears them once a transition is
// chosen.
bool Animator::holds(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool is_int =
            bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::IsTrue:
        case AnimatorConditionMode::Trigger:
            ok = v.flag;
            break;
        case AnimatorConditionMode::IsFalse:
            ok = !v.flag;
            break;
        case AnimatorConditionMode::Greater:
            ok = is_int ? v.integer > c.int_threshold : v.number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = is_int ? v.integer < c.int_threshold : v.number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = v.integer == c.int_threshold;
            break;
        case AnimatorConditionMode::NotEquals:
            ok = v.integer != c.int_threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::take_transition() {
    const AnimatorController& c = *bound_;
    const AnimatorState& current = c.states[static_cast<size_t>(state_)];
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : c.any_state) {
        // Without to_self, a condition that stays true does not restart the state every frame.
        if (t.to == state_ && !t.to_self) continue;
        // Priority guards only against any-state transitions: a state of priority 2 gives way to a
        // target of 2 or more, not to one of 1.
        if (current.priority > c.states[static_cast<size_t>(t.to)].priority) continue;
        if (holds(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken)
        for (const AnimatorTransition& t : current.transitions) {
            // time_ counts loops, so an exit time of 0.75 is met in the first pass and stays met,
            // while 2.5 waits for the middle of the third pass.
            if (t.has_exit_time && time_ + time_slack < t.exit_time) continue;
            if (holds(t)) {
                taken = &t;
                break;
            }
        }
    if (!taken) return false;
    // Only the chosen transition's triggers are spent, and before the next hop, so one trigger
    // cannot drive two hops.
    for (const AnimatorCondition& cond : taken->conditions)
        if (cond.mode == AnimatorConditionMode::Trigger)
            values_[static_cast<size_t>(cond.parameter)].flag = false;
    const int from = state_;
    const double from_time = time_;
    enter(taken->to);
    // A chain settling in one frame blends from where the frame began.
    if (!(taken->duration > 0)) {
        blend_from_ = -1;
    } else if (blend_from_ < 0 || blend_elapsed_ > 0) {
        // After A -> B with 0.2 s, a second blending hop B -> C in the same frame finds
        // blend_elapsed_ still 0 and keeps A as the source and 0.2 s as the duration. Only a blend
        // that a step has already advanced is replaced.
        blend_from_ = from;
        blend_from_time_ = from_time;
        blend_duration_ = taken->duration;
        blend_elapsed_ = 0;
    }
    // Back into the same state ends the chain; it would only restart again.
    return taken->to != from;
}

void Animator::fire_events(const AnimatorState& s, double from, double to, bool from_entry) {
    const unsigned entries_before = entries_;
    for (const AnimationEvent& e : s.events) {
        // Normalised times k + e.time passed in (from, to]; an event at 0 also on entry.
        const double lo = from_entry ? from - 1e-9 : from;
        // For an event at 0 in a loop, a step from 0.95 to 1.05 compares floor 1 with floor 0, so
        // it fires. On entry, from 0 to 0.1, the small shift makes it 0 against -1. One step fires
        // an event once, even when it covers several passes.
        const bool passed = s.loop ? std::floor(to - e.time) > std::floor(lo - e.time)
                                   : lo < e.time && e.time <= to;
        if (!passed) continue;
        SceneObject& o = object();
        // The count is taken first, so components added by an event are not called for it; the
        // second test covers a list that shrinks.
        const size_t n = o.components().size();
        for (size_t i = 0; i < n && i < o.components().size(); ++i)
            Runtime::call(*o.components()[i], e.op, e.arg);
        // An event that moved the controller elsewhere ends the old state's events.
        if (entries_ != entries_before || bound_.get() == nullptr) return;
    }
}

void Animator::advance(float dt) {
    bind();
    if (state_ < 0 || !(dt > 0)) return;
    // Held here: an event may replace the controller.
    const std::shared_ptr<const AnimatorController> keep = bound_;
    const AnimatorState& s = keep->states[static_cast<size_t>(state_)];
    const double from = time_;
    // Dividing by the length turns seconds into normalised time: 0.5 s in a 2 s state adds 0.25. A
    // negative `speed` counts as 0, which holds the time still, yet transitions are still tried.
    double to = from + static_cast<double>(dt) * std::max(0.0f, speed) * s.speed / s.length;
    if (blend_from_ >= 0) {
        const AnimatorState& left = keep->states[static_cast<size_t>(blend_from_)];
        blend_elapsed_ += dt * std::max(0.0f, speed);
        blend_from_time_ +=
            static_cast<double>(dt) * std::max(0.0f, speed) * left.speed / left.length;
        if (!left.loop) blend_from_time_ = std::min(blend_from_time_, 1.0);
        if (blend_elapsed_ >= blend_duration_) blend_from_ = -1;
    }
    if (!s.loop) to = std::min(to, 1.0);
    const bool from_entry = entered_;
    // Flag and time are settled before events run, so that a play made by an event is not
    // overwritten.
    entered_ = false;
    time_ = to;
    const unsigned entries_before = entries_;
    if (!s.events.empty()) {
        fire_events(s, from, to, from_entry);
        // A jump, a new controller or a switch-off made by an event ends the step, leaving
        // transitions to a later frame.
        if (entries_ != entries_before || bound_ != keep || !is_active_and_enabled()) return;
    }
    for (int hop = 0; hop < max_hops_per_frame && take_transition(); ++hop) {
    }
}

AnimatorBlend Animator::blend() const {
    bind();
    if (blend_from_ < 0 || !bound_ || blend_from_ >= static_cast<int>(bound_->states.size()))
        return {};
    const AnimatorState& left = bound_->states[static_cast<size_t>(blend_from_)];
    // Within the cycle for a loop; an ended state holds its last pose.
    const double t = left.loop ? blend_from_time_ - std::floor(blend_from_time_)
                               : std::min(blend_from_time_, 1.0);
    // 0.05 s into a 0.2 s blend gives the current state a weight of 0.25. A blend is only started
    // with a duration above 0, so the divisor is not 0.
    return {left.pose, static_cast<float>(t),
            std::clamp(blend_elapsed_ / blend_duration_, 0.0f, 1.0f)};
}

void Animator::set_trigger_op(const std::string& name) {
    set_trigger(name);
}
void Animator::reset_trigger_op(const std::string& name) {
    reset_trigger(name);
}
void Animator::play_op(const std::string& name) {
    play(name);
}

VELTRANE_REGISTER(Animator)

} // namespace veltrane
