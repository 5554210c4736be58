#pragma once
// An animation controller as data (content/animators/<name>.json): named parameters, states
// with a length, loop flag and the pose the window draws, transitions between them and
// animation events. A controller is read once, checked completely and then shared, unchanged,
// by every Animator that names it.
//
//   {
//     "parameters": [{"name": "Run", "type": "bool"}, {"name": "Shoot", "type": "trigger"},
//                    {"name": "speed", "type": "float", "default": 1}],
//     "default_state": "Idle",
//     "any_state": [{"to": "Die", "conditions": [{"parameter": "Die", "is": true}]}],
//     "states": [
//       {"name": "Idle", "pose": "idle", "length": 2, "loop": true,
//        "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]},
//       {"name": "Shoot", "pose": "shoot", "length": 0.5, "priority": 10,
//        "events": [{"time": 0.5, "op": "EjectShell"}],
//        "transitions": [{"to": "Idle", "exit_time": 1}]}
//     ]
//   }
//
// Conditions: a bool with "is": true/false; a trigger by its name alone; a float with
// "greater" or "less"; an int with "equals", "not_equals", "greater" or "less". A state
// transition needs a condition or an "exit_time" (normalised, at most 1 in a state that does
// not loop). Any-state transitions need a condition and lead from every state whose
// "priority" is not above their target's, never from the target itself unless "to_self".
// Every object may carry a "note" for the writer.
#include "engine/core/Reflection.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace veltrane {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool default_bool = false;
    float default_float = 0;
    int default_int = 0;
};

enum class AnimatorConditionMode { IsTrue, IsFalse, Trigger, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0; // floats
    int int_threshold = 0;
};

struct AnimatorTransition {
    int to = 0; // state index
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 0;  // normalised time of the state it leaves
    float duration = 0;   // seconds of blending; the switch itself is instant
    bool to_self = false; // any-state transitions only
};

// An operation called on the animated object's components when the state passes `time`.
struct AnimationEvent {
    float time = 0; // normalised, 0..1
    std::string op;
    OpArg arg;
};

struct AnimatorState {
    std::string name;
    std::string pose; // what the window draws
    float length = 1; // seconds at speed 1
    bool loop = false;
    float speed = 1;
    int priority = 0;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEvent> events;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> any_state;
    int default_state = 0;

    // -1 when there is no such name.
    int find_parameter(std::string_view parameter_name) const;
    int find_state(std::string_view state_name) const;

    // Checks and reads a controller; null with `error` = "<label>: <JSON pointer>: <problem>".
    static std::shared_ptr<const AnimatorController>
    parse(const nlohmann::json& data, std::string_view label, std::string& error);
    static std::shared_ptr<const AnimatorController>
    parse_text(std::string_view text, std::string_view label, std::string& error);
    // animators/<name>.json of the content folder (AnimationFiles), read once and then shared.
    static std::shared_ptr<const AnimatorController> load(std::string_view controller_name,
                                                          std::string& error);

private:
    std::map<std::string, int, std::less<>> parameter_index_;
    std::map<std::string, int, std::less<>> state_index_;
    friend class AnimatorControllerReader;
};

// A controller named in data ("controller": "character"). Its field reading is in
// AnimatorControllerFieldOps.h.
struct AnimatorControllerRef {
    // First member: it is read as a text field, and such fields may be read as a std::string
    // at the field's address.
    std::string name;
    std::shared_ptr<const AnimatorController> controller;

    explicit operator bool() const { return controller != nullptr; }
};

static_assert(std::is_standard_layout_v<AnimatorControllerRef>);

} // namespace veltrane
