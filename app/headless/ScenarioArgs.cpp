/*
 * Checks and converts the words given to a scenario command. The value readers test that the word
 * exists and is unquoted, then convert it, and on failure describe what they found. The member
 * lookups split a Class.name word, find the type through TargetResolver and search its static
 * values. No state is kept between calls.
 */
#include "app/headless/ScenarioArgs.h"

#include "app/headless/TargetResolver.h"
#include "engine/core/Reflection.h"

#include <cmath>

namespace veltrane {

namespace {
// Has no bounds check of its own, so callers must know that argument `i` exists.
std::string word(const ScenarioCall& call, size_t i) {
    return ScenarioParser::quote(call.args[i]);
}
} // namespace

bool ScenarioArgs::expect_count(const ScenarioCall& call, size_t min, size_t max, const char* usage,
                                std::string& error) {
    if (call.count() >= min && call.count() <= max) return true;
    error = std::string("usage: ") + usage;
    return false;
}

bool ScenarioArgs::read_int(const ScenarioCall& call, size_t i, int64_t& out, std::string& error) {
    // The index test comes first because it guards args[i]. A quoted "5" is text and is refused as
    // a number.
    if (i < call.count() && !call.args[i].quoted && parse_scenario_int(call.args[i].text, out))
        return true;
    error = "expected a whole number, found " +
            (i < call.count() ? word(call, i) : std::string("nothing"));
    return false;
}

bool ScenarioArgs::read_decimal(const ScenarioCall& call, size_t i, double& out,
                                std::string& error) {
    // `out` may change even on failure: for 1.5.2 the parser stores 1.5 before it refuses the
    // rest. Use it only after true.
    if (i < call.count() && !call.args[i].quoted && parse_scenario_decimal(call.args[i].text, out))
        return true;
    error =
        "expected a number, found " + (i < call.count() ? word(call, i) : std::string("nothing"));
    return false;
}

bool ScenarioArgs::read_bool(const ScenarioCall& call, size_t i, bool& out, std::string& error) {
    // Just these two lower-case spellings count; True is refused and leaves `out` as it was.
    if (i < call.count() && !call.args[i].quoted &&
        (call.arg(i) == "true" || call.arg(i) == "false")) {
        out = call.arg(i) == "true";
        return true;
    }
    error = "expected true or false, found " +
            (i < call.count() ? word(call, i) : std::string("nothing"));
    return false;
}

bool ScenarioArgs::read_seconds(const ScenarioCall& call, size_t i, double& out,
                                std::string& error) {
    if (!read_decimal(call, i, out, error)) return false;
    // Both ends are accepted. A number out of range has already been written to `out`, so the
    // result must be tested.
    if (out >= 0 && out <= 1e6) return true;
    error = "seconds must lie between 0 and 1000000, found " + word(call, i);
    return false;
}

bool ScenarioArgs::split_member(const std::string& w, std::string& type, std::string& member,
                                std::string& error) {
    size_t dot = w.find('.');
    // Needs exactly one dot with text on both sides: Door.open gives Door and open, while .open,
    // Door. and Door.open.x are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == w.size() ||
        w.find('.', dot + 1) != std::string::npos) {
        error = "expected Class.name, found " + ScenarioParser::quote({w, true});
        return false;
    }
    type = w.substr(0, dot);
    member = w.substr(dot + 1);
    return true;
}

const StaticFieldInfo* ScenarioArgs::find_static(const std::string& w, std::string& error) {
    std::string type_name, field_name;
    if (!split_member(w, type_name, field_name, error)) return nullptr;
    const TypeInfo* type = TargetResolver::find_type(type_name, error);
    if (!type) return nullptr;
    // The result points into the type's own list, so the caller does not own it. Names must match
    // exactly, including case.
    for (const StaticFieldInfo& s : type->statics)
        if (s.name == field_name) return &s;
    error = type_name + " has no process-wide value " + ScenarioParser::quote({field_name, true});
    return nullptr;
}

const FieldInfo* ScenarioArgs::find_field(const TypeInfo& type, const std::string& name,
                                          std::string& error) {
    if (const FieldInfo* f = type.field(name)) return f;
    error = type.name + " has no field " + ScenarioParser::quote({name, true});
    return nullptr;
}

} // namespace veltrane
