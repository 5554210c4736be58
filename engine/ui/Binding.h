#pragma once
// An interface binding: "call operation `op` of the component of class `type` on `target`",
// with an optional argument, as a button's click or a slider's value change does. In data:
//
//   {"target": "Dorvan Script", "type": "GameStat", "op": "MyFun", "arg": 2}
//
// `arg` is an int, a decimal, true/false or a string, or is left out. A binding without an
// argument hands the event's own value (a slider's value, a toggle's state) to an operation
// that takes one. Loading checks that the class and its operation exist, that the argument
// suits the operation and that the target carries the class (BindingOps.h).
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace veltrane {

class SceneObject;

struct Binding {
    Ref<SceneObject> target;
    std::string type;
    std::string op;
    OpArg arg;

    // Calls the operation through the runtime, also on a switched-off component. A gone target,
    // a missing component or an argument the operation cannot take skips the call with a log
    // line; false then.
    bool invoke(const OpArg& event_value = {}) const;
    // Whether this binding calls `op_name` of class `type_name` (or of a class derived from it).
    bool calls(std::string_view type_name, std::string_view op_name) const;
};

// Runs the bindings in order; a binding may destroy or hide anything, the rest still run.
void invoke_bindings(const std::vector<Binding>& bindings, const OpArg& event_value = {});

} // namespace veltrane
