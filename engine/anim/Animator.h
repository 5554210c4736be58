#pragma once
// The animation controller of a scene object: the parameters the game writes and the one
// layer of states the controller data (AnimatorController) moves through.
//
// Each frame, in the animation phase, an enabled Animator on an active object advances its
// state by the frame's game time × `speed` × the state's speed, calls the state's animation
// events whose time it passes, and then takes the first transition that holds: any-state
// transitions first, in file order, then the state's own. A trigger is consumed by the
// transition that fires on it and otherwise stays set until reset. Entering a state starts
// it at normalised time 0; a chain of transitions may settle in one frame (at most 8 hops).
// Normalised time counts loops (1.5 is halfway through the second pass) and stops at 1 in a
// state that does not loop.
//
// Switched off, an Animator freezes: its state, time and parameters stay, writes are kept,
// and switched on again it goes on from there. Names of missing parameters or states are
// ignored. Bool and trigger parameters answer to either kind of write, int and float ones
// to both numeric kinds.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// What the window needs to draw the current state.
struct AnimatorStateInfo {
    std::string_view name; // empty without a controller
    std::string_view pose;
    float normalized_time = 0;
    float length = 0;
    bool loop = false;
};

// The state being left while a transition blends (its `duration` in seconds): the window draws
// the two poses mixed, `weight` being the share of the current state. Drawing only: the game
// never reads it.
struct AnimatorBlend {
    std::string_view from_pose; // empty when no blend is under way
    float from_time = 0;        // normalised time of the state left, still running
    float weight = 1;
};

class Animator : public Behaviour {
    VELTRANE_COMPONENT(Animator, Behaviour)
public:
    AnimatorControllerRef controller;
    float speed = 1;

    // Logs every state change of every Animator ("Animator Guard: Idle -> Run").
    static inline bool trace = false;

    static void describe(TypeBuilder<Animator>& t);

    Animator();
    ~Animator() override;

    // Replaces the controller (parameters back to their defaults, the default state at 0).
    void set_controller(std::shared_ptr<const AnimatorController> c);
    // Loads animators/<name>.json; false with `error` set, the controller unchanged, if it cannot.
    bool set_controller(std::string_view controller_name, std::string& error);

    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // The current state of layer 0 (the only layer).
    const std::string& current_state_name() const;
    const std::string& current_pose() const;
    float normalized_time() const;
    bool is_in_state(std::string_view state_name) const {
        return current_state_name() == state_name;
    }
    AnimatorStateInfo current_state_info(int layer = 0) const;
    AnimatorBlend blend() const;

    // Jumps to a state at a normalised time, as if a transition led there; false for a name
    // the controller does not have.
    bool play(std::string_view state_name, float normalized_time = 0);

    // One step of `dt` seconds of game time; the animation phase calls it.
    void advance(float dt);

    void awake() override;

private:
    // Bools and triggers in `flag`, ints in `integer`, floats in `number`.
    struct Value {
        bool flag = false;
        int integer = 0;
        float number = 0;
    };

    // Operations for bindings and scene data.
    void set_trigger_op(const std::string& name);
    void reset_trigger_op(const std::string& name);
    void play_op(const std::string& name);

    void bind() const;
    const AnimatorParameter* parameter(std::string_view name, int& index) const;
    bool holds(const AnimatorTransition& t) const;
    bool take_transition();
    void enter(int state);
    void fire_events(const AnimatorState& s, double from, double to, bool from_entry);

    // The controller the runtime values below belong to; rebuilt when `controller` changes.
    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable double time_ = 0;     // normalised
    mutable bool entered_ = true; // no frame of this state yet: events at 0 still to come
    unsigned entries_ = 0;        // state entries, to notice a jump made by an event
    // The blend out of the state left by the last transition.
    mutable int blend_from_ = -1;
    double blend_from_time_ = 0;
    float blend_duration_ = 0, blend_elapsed_ = 0;
};

} // namespace veltrane
