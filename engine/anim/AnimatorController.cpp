/*
 * Turns JSON into an AnimatorController whose transitions and conditions refer to states and
 * parameters by index. One reader walks the document in a fixed order, parameters, state names,
 * state bodies, any-state transitions, default state, because later parts look up names recorded
 * by earlier ones. The first mistake stops the walk, is reported through `error`, and the
 * half-filled controller is dropped. Loading by name goes through a cache shared by the process
 * and hands out the same object until the content folder changes; parsing JSON or text directly
 * bypasses that cache.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationFiles.h"
#include "engine/anim/JsonCheck.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <unordered_map>

namespace veltrane {

using detail::JsonCheck;
using nlohmann::json;

namespace {

// Clearing the cache on a folder change drops only its own share of each controller; an Animator
// that holds one keeps using it.
AnimationFileCache<AnimatorController>& library() {
    static AnimationFileCache<AnimatorController> cache;
    return cache;
}

const char* type_word(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Bool:
        return "a bool";
    case AnimatorParameterType::Trigger:
        return "a trigger";
    case AnimatorParameterType::Float:
        return "a float";
    case AnimatorParameterType::Int:
        return "an int";
    }
    return "?";
}

} // namespace

// Fills the controller passed in and reports mistakes through `check`. A false from any method
// stops the whole read, so callers just pass it on. `ptr` and `at` carry the path of the value
// being read, for the messages.
class AnimatorControllerReader {
public:
    AnimatorController& c;
    JsonCheck check;

    explicit AnimatorControllerReader(AnimatorController& controller) : c(controller) {}

    bool read(const json& j) {
        if (!check.object(j, "", "a controller")) return false;
        if (!check.only_keys(j, "", {"parameters", "states", "any_state", "default_state"}))
            return false;
        if (!check.has(j, "", "parameters") || !check.has(j, "", "states")) return false;
        // Parameters and all state names come first: conditions and transitions turn names into
        // indices as soon as they are read.
        if (!read_parameters(j["parameters"], "/parameters")) return false;
        if (!name_states(j["states"], "/states")) return false;
        const json& states = j["states"];
        // name_states added exactly one state per list entry or failed, so index i means the same
        // state in both lists.
        for (size_t i = 0; i < states.size(); ++i)
            if (!read_state(states[i], JsonCheck::at("/states", i), c.states[i])) return false;
        if (j.contains("any_state")) {
            const json& any = j["any_state"];
            if (!check.array(any, "/any_state", "any-state transitions")) return false;
            for (size_t i = 0; i < any.size(); ++i) {
                AnimatorTransition t;
                if (!read_transition(any[i], JsonCheck::at("/any_state", i), nullptr, t))
                    return false;
                c.any_state.push_back(std::move(t));
            }
        }
        std::string first;
        if (!check.name(j, "", "default_state", first)) return false;
        // Without a name here, default_state keeps the value it was constructed with.
        if (!first.empty()) {
            c.default_state = c.find_state(first);
            if (c.default_state < 0)
                return check.fail("/default_state", "unknown state \"" + first + "\"");
        }
        return true;
    }

    // The position in c.parameters is the number used elsewhere: conditions store it, and Animator
    // keeps its runtime values in the same order. A parameter's type is read before its default
    // because it decides which kind of JSON value the default must be.
    bool read_parameters(const json& list, const std::string& ptr) {
        if (!check.array(list, ptr, "the parameters")) return false;
        for (size_t i = 0; i < list.size(); ++i) {
            const json& p = list[i];
            const std::string at = JsonCheck::at(ptr, i);
            if (!check.object(p, at, "a parameter") ||
                !check.only_keys(p, at, {"name", "type", "default"}))
                return false;
            AnimatorParameter param;
            std::string type;
            if (!check.has(p, at, "name") || !check.name(p, at, "name", param.name)) return false;
            if (!check.has(p, at, "type") || !check.text(p, at, "type", type)) return false;
            if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else if (type == "float")
                param.type = AnimatorParameterType::Float;
            else if (type == "int")
                param.type = AnimatorParameterType::Int;
            else
                return check.fail(at + "/type", "unknown parameter type \"" + type +
                                                    "\" (bool, trigger, float or int)");
            if (p.contains("default")) {
                bool ok = true;
                switch (param.type) {
                case AnimatorParameterType::Bool:
                    ok = check.boolean(p, at, "default", param.default_bool);
                    break;
                case AnimatorParameterType::Trigger:
                    ok = check.fail(at + "/default", "a trigger has no default: it starts unset");
                    break;
                case AnimatorParameterType::Float:
                    ok = check.number(p, at, "default", param.default_float, -FLT_MAX, FLT_MAX,
                                      "a number");
                    break;
                case AnimatorParameterType::Int:
                    ok = check.integer(p, at, "default", param.default_int);
                    break;
                }
                if (!ok) return false;
            }
            // Tested before the entry is added, as a second one would take over the name in the
            // index while the first stayed in the list.
            if (c.find_parameter(param.name) >= 0)
                return check.fail(at + "/name", "parameter \"" + param.name + "\" is listed twice");
            c.parameter_index_[param.name] = static_cast<int>(c.parameters.size());
            c.parameters.push_back(std::move(param));
        }
        return true;
    }

    // Names first, so that transitions may lead to states listed after them.
    bool name_states(const json& list, const std::string& ptr) {
        if (!check.array(list, ptr, "the states")) return false;
        // An Animator starts in a state taken by index from this list, so an empty one would leave
        // it nothing to start in.
        if (list.empty()) return check.fail(ptr, "a controller needs at least one state");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = JsonCheck::at(ptr, i);
            if (!check.object(list[i], at, "a state")) return false;
            AnimatorState s;
            if (!check.has(list[i], at, "name") || !check.name(list[i], at, "name", s.name))
                return false;
            if (c.find_state(s.name) >= 0)
                return check.fail(at + "/name", "state \"" + s.name + "\" is listed twice");
            // The size before the push is the position the state is about to get: the third state
            // gets 2.
            c.state_index_[s.name] = static_cast<int>(c.states.size());
            c.states.push_back(std::move(s));
        }
        return true;
    }

    // `s` is an element of c.states that already has its name. The reference stays valid, as does
    // the pointer given to read_transition, because name_states has finished growing the vector.
    bool read_state(const json& j, const std::string& ptr, AnimatorState& s) {
        if (!check.only_keys(
                j, ptr,
                {"name", "pose", "length", "loop", "speed", "priority", "transitions", "events"}))
            return false;
        if (!check.text(j, ptr, "pose", s.pose)) return false;
        // The lower bound keeps the length above 0, since Animator::advance divides by it.
        if (!check.number(j, ptr, "length", s.length, 1e-4f, 3600, "a length in seconds above 0"))
            return false;
        // Must be read before the transitions: read_transition takes the limit for exit_time from
        // s.loop. The order of the keys in the file does not matter.
        if (!check.boolean(j, ptr, "loop", s.loop)) return false;
        if (!check.number(j, ptr, "speed", s.speed, 0, 100, "a speed from 0 to 100")) return false;
        if (!check.integer(j, ptr, "priority", s.priority)) return false;
        if (j.contains("transitions")) {
            const std::string at = ptr + "/transitions";
            const json& list = j["transitions"];
            if (!check.array(list, at, "the transitions")) return false;
            for (size_t i = 0; i < list.size(); ++i) {
                AnimatorTransition t;
                if (!read_transition(list[i], JsonCheck::at(at, i), &s, t)) return false;
                s.transitions.push_back(std::move(t));
            }
        }
        if (j.contains("events")) {
            const std::string at = ptr + "/events";
            const json& list = j["events"];
            if (!check.array(list, at, "the events")) return false;
            for (size_t i = 0; i < list.size(); ++i) {
                // Events keep their file order, and Animator fires those passed in one step in
                // that order, not by time.
                AnimationEvent e;
                if (!read_event(list[i], JsonCheck::at(at, i), e)) return false;
                s.events.push_back(std::move(e));
            }
        }
        return true;
    }

    // `from` is null for an any-state transition.
    bool read_transition(const json& j, const std::string& ptr, const AnimatorState* from,
                         AnimatorTransition& t) {
        if (!check.object(j, ptr, "a transition")) return false;
        // A state's own transition may have an exit time but not to_self; for an any-state one it
        // is the reverse. Refusing exit_time when `from` is null is also what lets the code below
        // use from->loop without a test.
        if (from ? !check.only_keys(j, ptr, {"to", "conditions", "exit_time", "duration"})
                 : !check.only_keys(j, ptr, {"to", "conditions", "duration", "to_self"}))
            return false;
        std::string to;
        if (!check.has(j, ptr, "to") || !check.name(j, ptr, "to", to)) return false;
        // A state may lead to itself or to one listed later, since all names are known by now.
        t.to = c.find_state(to);
        if (t.to < 0) return check.fail(ptr + "/to", "unknown state \"" + to + "\"");
        if (j.contains("exit_time")) {
            t.has_exit_time = true;
            // Time in a state without a loop stops at 1, so an exit time of 1.5 would not be
            // reached there; a loop keeps counting, so 1.5 means halfway through the second pass.
            float limit = from->loop ? 1000.0f : 1.0f;
            const char* range = from->loop
                                    ? "a normalised time from 0"
                                    : "a normalised time from 0 to 1 (the state does not loop)";
            if (!check.number(j, ptr, "exit_time", t.exit_time, 0, limit, range)) return false;
        }
        if (!check.number(j, ptr, "duration", t.duration, 0, 60,
                          "a duration in seconds from 0 to 60"))
            return false;
        if (!check.boolean(j, ptr, "to_self", t.to_self)) return false;
        if (j.contains("conditions")) {
            const std::string at = ptr + "/conditions";
            const json& list = j["conditions"];
            if (!check.array(list, at, "the conditions")) return false;
            for (size_t i = 0; i < list.size(); ++i) {
                AnimatorCondition cond;
                if (!read_condition(list[i], JsonCheck::at(at, i), cond)) return false;
                t.conditions.push_back(cond);
            }
        }
        // An empty condition list holds in Animator::holds, so with no exit time either, the
        // transition would fire at the first chance. An empty "conditions" array counts as none
        // given.
        if (t.conditions.empty() && !t.has_exit_time)
            return check.fail(ptr, from ? "a transition needs a condition or an exit time"
                                        : "an any-state transition needs a condition");
        return true;
    }

    // The type of the named parameter decides which keys are allowed and which mode is stored, so
    // it is looked up first. That way a mode tested in Animator::holds meets a value of the
    // fitting kind.
    bool read_condition(const json& j, const std::string& ptr, AnimatorCondition& cond) {
        if (!check.object(j, ptr, "a condition")) return false;
        std::string name;
        if (!check.has(j, ptr, "parameter") || !check.name(j, ptr, "parameter", name)) return false;
        cond.parameter = c.find_parameter(name);
        if (cond.parameter < 0) return check.fail(ptr, "unknown parameter \"" + name + "\"");
        const AnimatorParameter& p = c.parameters[static_cast<size_t>(cond.parameter)];
        const std::string kind = "parameter \"" + name + "\" is " + type_word(p.type);
        switch (p.type) {
        case AnimatorParameterType::Trigger:
            // The parameter key is known to be there, so a size of 1 means nothing else is.
            if (j.size() != 1) return check.fail(ptr, kind + ": name it alone, with no test");
            cond.mode = AnimatorConditionMode::Trigger;
            return true;
        case AnimatorParameterType::Bool: {
            if (!check.only_keys(j, ptr, {"parameter", "is"})) return false;
            if (!j.contains("is")) return check.fail(ptr, kind + ": give \"is\": true or false");
            // "is": false gives IsFalse, which holds while the flag is down; it does not switch
            // the condition off.
            bool want = true;
            if (!check.boolean(j, ptr, "is", want)) return false;
            cond.mode = want ? AnimatorConditionMode::IsTrue : AnimatorConditionMode::IsFalse;
            return true;
        }
        case AnimatorParameterType::Float:
            if (!check.only_keys(j, ptr, {"parameter", "greater", "less"})) return false;
            // only_keys has left three possible keys and `parameter` is present, so a size of 2
            // means exactly one test: 1 would be none, 3 both.
            if (j.size() != 2)
                return check.fail(ptr, kind + ": give one of \"greater\" or \"less\"");
            cond.mode = j.contains("greater") ? AnimatorConditionMode::Greater
                                              : AnimatorConditionMode::Less;
            return check.number(j, ptr, j.contains("greater") ? "greater" : "less", cond.threshold,
                                -FLT_MAX, FLT_MAX, "a number");
        case AnimatorParameterType::Int: {
            if (!check.only_keys(j, ptr, {"parameter", "equals", "not_equals", "greater", "less"}))
                return false;
            if (j.size() != 2)
                return check.fail(
                    ptr,
                    kind + ": give one of \"equals\", \"not_equals\", \"greater\" or \"less\"");
            // Exactly one of the four is present, and the mode below must follow the same cases as
            // the key. {"parameter": "ammo", "less": 3} gives the key "less", mode Less and
            // int_threshold 3, which holds for 2 but not for 3.
            const char* key = j.contains("equals")       ? "equals"
                              : j.contains("not_equals") ? "not_equals"
                              : j.contains("greater")    ? "greater"
                                                         : "less";
            cond.mode = j.contains("equals")       ? AnimatorConditionMode::Equals
                        : j.contains("not_equals") ? AnimatorConditionMode::NotEquals
                        : j.contains("greater")    ? AnimatorConditionMode::Greater
                                                   : AnimatorConditionMode::Less;
            return check.integer(j, ptr, key, cond.int_threshold);
        }
        }
        // Each case above returns, so only a type outside the enum gets here.
        return false;
    }

    bool read_event(const json& j, const std::string& ptr, AnimationEvent& e) {
        if (!check.object(j, ptr, "an event") || !check.only_keys(j, ptr, {"time", "op", "arg"}))
            return false;
        if (!check.has(j, ptr, "time") ||
            !check.number(j, ptr, "time", e.time, 0, 1, "a normalised time from 0 to 1"))
            return false;
        if (!check.has(j, ptr, "op") || !check.name(j, ptr, "op", e.op)) return false;
        if (j.contains("arg")) {
            const json& a = j["arg"];
            if (a.is_boolean())
                e.arg = a.get<bool>();
            else if (a.is_number_integer()) {
                // is_number is also true for whole numbers, so the integer test has to come before
                // it: 3 is stored as an int, 3.0 as a float.
                int v = 0;
                if (!check.integer(j, ptr, "arg", v)) return false;
                e.arg = v;
            } else if (a.is_number()) {
                float v = 0;
                if (!check.read_number(a, ptr + "/arg", v)) return false;
                e.arg = v;
            } else if (a.is_string())
                e.arg = a.get<std::string>();
            else
                return check.fail(ptr + "/arg", "expected a number, true, false or a text, found " +
                                                    JsonCheck::describe(a));
        }
        return true;
    }
};

// -1 stands for an unknown name; the reader relies on it both to reject bad references and to find
// repeats.
int AnimatorController::find_parameter(std::string_view parameter_name) const {
    auto it = parameter_index_.find(parameter_name);
    return it == parameter_index_.end() ? -1 : it->second;
}

int AnimatorController::find_state(std::string_view state_name) const {
    auto it = state_index_.find(state_name);
    return it == state_index_.end() ? -1 : it->second;
}

namespace {

// The controller's name is not set here, as the data has no key for one; load fills it in from the
// name asked for.
std::shared_ptr<AnimatorController> read_controller(const json& data, std::string_view label,
                                                    std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorControllerReader reader(*c);
    if (!reader.read(data)) {
        error = reader.check.message(label);
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController>
read_controller_text(std::string_view text, std::string_view label, std::string& error) {
    json data;
    if (!JsonCheck::parse(text, label, data, error)) return nullptr;
    return read_controller(data, label, error);
}

} // namespace

// Each call builds a new controller, and Animator compares controllers by pointer, so giving it a
// freshly parsed one restarts it even when the data is the same.
std::shared_ptr<const AnimatorController>
AnimatorController::parse(const json& data, std::string_view label, std::string& error) {
    return read_controller(data, label, error);
}

std::shared_ptr<const AnimatorController>
AnimatorController::parse_text(std::string_view text, std::string_view label, std::string& error) {
    return read_controller_text(text, label, error);
}

// Looks in the cache, then reads, parses and stores. A failure is not remembered, so a file
// corrected later loads at the next call. Animators that name the same controller share one
// object, which is const to them.
std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view controller_name,
                                                                   std::string& error) {
    // entries() empties the cache first if the content folder has changed, so a hit belongs to the
    // current folder.
    auto& lib = library().entries();
    std::string key(controller_name);
    if (auto it = lib.find(key); it != lib.end()) return it->second;
    const std::string label = AnimationFiles::label("animators", controller_name);
    if (label.empty()) {
        error = "\"" + key + "\" cannot name a controller file";
        return nullptr;
    }
    std::string text;
    if (!AnimationFiles::read(label, text, error)) return nullptr;
    std::shared_ptr<AnimatorController> c = read_controller_text(text, label, error);
    if (!c) return nullptr;
    // Set while the pointer is still non-const and before the cache can hand the controller out.
    c->name = key;
    lib[key] = c;
    return c;
}

} // namespace veltrane
