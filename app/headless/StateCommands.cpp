// Commands that write or call between frames: prefs, static, set, enable, call, timescale,
// print, which shows an object to help write scenarios, and screenshot, which writes the
// window's picture when the run is shown in one (and does nothing headless).
#include "app/headless/CommandTable.h"
#include "app/headless/FieldAccess.h"
#include "app/headless/ScenarioArgs.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionTable.h"

#include <climits>

namespace veltrane {

namespace {

using R = CommandResult;

// Writes one key to the store. The first word picks the setter, and VALUE is parsed to suit it, so
// a value that does not parse fails before anything is stored.
R prefs(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 3, 3, "prefs int|float|string KEY VALUE", e))
        return R::fail(e);
    const std::string& kind = call.arg(0);
    const std::string& key = call.arg(1);
    if (kind == "int") {
        int64_t v = 0;
        if (!ScenarioArgs::read_int(call, 2, v, e)) return R::fail(e);
        // The range is tested on the 64-bit value, before the cast: 2147483648 is refused here
        // instead of being narrowed to a different number.
        if (v < INT32_MIN || v > INT32_MAX) return R::fail("the store keeps 32-bit whole numbers");
        Prefs::set_int(key, static_cast<int32_t>(v));
    } else if (kind == "float") {
        double v = 0;
        if (!ScenarioArgs::read_decimal(call, 2, v, e)) return R::fail(e);
        Prefs::set_float(key, static_cast<float>(v));
    } else if (kind == "string") {
        // The word is stored as text without parsing, so "prefs string KEY 12" keeps the two
        // characters 12.
        Prefs::set_string(key, call.arg(2));
    } else {
        return R::fail("the kind of a key is int, float or string, not " +
                       ScenarioParser::quote(call.args[0]));
    }
    return R::done();
}

// Sets a static field, which needs no object and so no TARGET. The same string e serves both
// steps: find_static fills it when it returns null, and write returns its problem through it,
// empty meaning success.
R write_static(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 2, 2, "static Class.field VALUE", e)) return R::fail(e);
    const StaticFieldInfo* s = ScenarioArgs::find_static(call.arg(0), e);
    if (!s) return R::fail(e);
    e = FieldAccess::write(*s->type, s->address, ScenarioValue::from_word(call.args[1]),
                           call.runner.resolver());
    return e.empty() ? R::done() : R::fail(e);
}

// The component of "Type" on TARGET, and the member named after the dot.
Behaviour* component_and_member(ScenarioCall& call, size_t target_arg,
                                const std::string& member_word, std::string& member,
                                std::string& e) {
    // Shared by set and call, whose second word has the form Type.member. For "Door.open" the type
    // name becomes "Door" and member becomes "open". The member is not looked up here, because set
    // wants a field and call wants an operation.
    std::string type_name;
    if (!ScenarioArgs::split_member(member_word, type_name, member, e)) return nullptr;
    const TypeInfo* type = TargetResolver::find_type(type_name, e);
    if (!type) return nullptr;
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(target_arg), *type);
    // A null return comes with the reason in e, so callers test the pointer and pass e on.
    if (!c) e = c.problem;
    return c.value;
}

R set(ScenarioCall& call) {
    std::string e, member;
    if (!ScenarioArgs::expect_count(call, 3, 3, "set TARGET Type.field VALUE", e))
        return R::fail(e);
    Behaviour* c = component_and_member(call, 0, call.arg(1), member, e);
    if (!c) return R::fail(e);
    // The search uses the component's own class, not the Type written in the scenario. Since a
    // Type also matches derived classes, the component found may be of a derived one.
    const FieldInfo* f = ScenarioArgs::find_field(c->type(), member, e);
    if (!f) return R::fail(e);
    e = FieldAccess::write(*f->type, f->address(*c), ScenarioValue::from_word(call.args[2]),
                           call.runner.resolver());
    return e.empty() ? R::done() : R::fail(e);
}

// Switches one component on or off. The flag is read before the component is looked up, so a
// malformed true or false is reported first and nothing changes.
R enable(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 3, 3, "enable TARGET Type true|false", e))
        return R::fail(e);
    bool on = false;
    if (!ScenarioArgs::read_bool(call, 2, on, e)) return R::fail(e);
    const TypeInfo* type = TargetResolver::find_type(call.arg(1), e);
    if (!type) return R::fail(e);
    // With "-" as TARGET the choice depends on what is enabled now. Of two enabled components on
    // active objects, "enable - Type false" picks the first; the same command again finds that one
    // disabled and picks the second.
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(0), *type);
    if (!c) return R::fail(c.problem);
    c.value->set_enabled(on);
    return R::done();
}

// Words for the message "OP takes ..." in call_operation. The switch has no default, so a compiler
// that checks enum switches can point at a kind added later; the empty string after it covers a
// value outside the enumerators.
const char* arg_kind_name(OpArgKind k) {
    switch (k) {
    case OpArgKind::None:
        return "no argument";
    case OpArgKind::Int:
        return "a whole number";
    case OpArgKind::Float:
        return "a number";
    case OpArgKind::Bool:
        return "true or false";
    case OpArgKind::String:
        return "a string";
    }
    return "";
}

// Runs an operation on a component in three stages: find component and operation, turn the
// optional ARG into an OpArg, then let call_op match the two. Problems in the first two stages
// return before the operation is called.
R call_operation(ScenarioCall& call) {
    std::string e, member;
    if (!ScenarioArgs::expect_count(call, 2, 3, "call TARGET Type.op [ARG]", e)) return R::fail(e);
    Behaviour* c = component_and_member(call, 0, call.arg(1), member, e);
    if (!c) return R::fail(e);
    const OpInfo* op = c->type().op(member);
    if (!op)
        return R::fail(c->type().name + " has no operation " +
                       ScenarioParser::quote({member, true}));
    // Stays at its default value when ARG is left out. call_op gets it in that state too and
    // reports whether the operation can take it.
    OpArg arg;
    if (call.count() == 3) {
        ScenarioValue v = ScenarioValue::from_word(call.args[2]);
        // The kind of the written value picks the type stored in arg, not what the operation
        // declares. Whether the two fit is left to call_op below.
        switch (v.kind()) {
        case ScenarioValue::Kind::Int:
            // The operation receives an int, so a value outside 32 bits must be refused before the
            // cast.
            if (v.as_int() < INT32_MIN || v.as_int() > INT32_MAX)
                return R::fail("the argument is too large");
            arg = static_cast<int>(v.as_int());
            break;
        case ScenarioValue::Kind::Decimal:
            arg = static_cast<float>(v.as_double());
            break;
        case ScenarioValue::Kind::Bool:
            arg = v.as_bool();
            break;
        case ScenarioValue::Kind::String:
            arg = v.as_string();
            break;
        case ScenarioValue::Kind::Null:
            return R::fail("an operation takes no null");
        }
        // An ARG for an operation that has none is refused here, so call_op is not reached with a
        // surplus value.
        if (op->arg == OpArgKind::None) return R::fail(op->name + " takes no argument");
    }
    // A false result is reported as an argument of the wrong kind, and the message names the
    // declared one, for example "takes a whole number".
    if (!veltrane::call_op(*op, *c, arg))
        return R::fail(op->name + " takes " + arg_kind_name(op->arg));
    return R::done();
}

R timescale(ScenarioCall& call) {
    std::string e;
    double x = 0;
    if (!ScenarioArgs::expect_count(call, 1, 1, "timescale X", e) ||
        !ScenarioArgs::read_decimal(call, 0, x, e))
        return R::fail(e);
    // Both ends are accepted. At 0 game time stands still, which is a case the limit in
    // advance-game covers.
    if (x < 0 || x > 100) return R::fail("the time scale lies between 0 and 100");
    // The scale is a static of Time, so it stays in force for the commands that follow until
    // something writes it again.
    Time::time_scale = static_cast<float>(x);
    return R::done();
}

// Shows one object: a line on its state, one on its children, then its components with their
// fields. It changes nothing in the scene; the text goes to the runner's output stream.
R print(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "print TARGET", e)) return R::fail(e);
    Lookup<SceneObject> o = call.runner.resolver().object(call.arg(0));
    if (!o) return R::fail(o.problem);
    std::ostream& out = call.runner.out();
    const SceneObject& obj = *o.value;
    // A layer without a name gives an empty string here, and the line below then prints its number
    // instead.
    std::string layer(layer_name(obj.layer));
    out << "print " << ScenarioParser::quote({obj.path(), true}) << ": active "
        << (obj.active_in_hierarchy() ? "true" : "false") << " (self "
        << (obj.active_self() ? "true" : "false") << "), tag "
        << ScenarioParser::quote({obj.tag, true}) << ", layer "
        << (layer.empty() ? std::to_string(obj.layer) : layer) << "\n";
    if (obj.child_count()) {
        out << "  children:";
        // The number in brackets is the one a target takes as a /[i] step, so a child whose name
        // is shared by a sibling can still be addressed from this output.
        for (size_t i = 0; i < obj.child_count(); ++i)
            out << (i ? ", " : " ") << "[" << i << "] "
                << ScenarioParser::quote({obj.child(i)->name, true});
        out << "\n";
    }
    // The enabled flag belongs to the component itself. Whether its object is active is in the
    // first line, and a component can be enabled on an inactive object.
    for (const auto& c : obj.components()) {
        out << "  " << c->type().name << " (enabled " << (c->enabled() ? "true" : "false") << ")\n";
        for (const FieldInfo& f : c->type().fields)
            out << "    " << f.name << " = "
                << ScenarioValue::describe(FieldAccess::read(*f.type, f.address(*c))) << "\n";
    }
    return R::done();
}

R screenshot(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "screenshot FILE.png", e)) return R::fail(e);
    // The runner answers with a problem text, and an empty one counts as success.
    std::string problem = call.runner.take_screenshot(call.arg(0));
    return problem.empty() ? R::done() : R::fail(problem);
}

// The rest of the run reads the mission table in FOLDER (relative to the scenario file), so a
// scenario can rely on missions that stay as they are while the game's own table grows.
R missions(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "missions FOLDER", e)) return R::fail(e);
    // parent_path() drops the scenario's file name, so "tests/a.txt" with "data" gives
    // "tests/data". By the rules of std::filesystem an absolute FOLDER replaces the left side
    // altogether.
    const std::filesystem::path folder =
        std::filesystem::path(call.runner.file_label()).parent_path() / call.arg(0);
    // Set before the table is asked for, so that a folder without a readable table fails at this
    // command and not at a later mission. If reading fails, the override is cleared and none stays
    // in force.
    DeveloperOverrides::mission_table_folder = folder.string();
    if (!MissionTable::current(&e)) {
        DeveloperOverrides::mission_table_folder.clear();
        return R::fail("the mission table in " + folder.string() + " cannot be read: " + e);
    }
    return R::done();
}

} // namespace

// The strings are the command words of a scenario. Two functions carry other names than their
// words: write_static, since static is a C++ keyword, and call_operation.
void add_state_commands(CommandTable& t) {
    t.add("prefs", prefs);
    t.add("static", write_static);
    t.add("set", set);
    t.add("enable", enable);
    t.add("call", call_operation);
    t.add("timescale", timescale);
    t.add("print", print);
    t.add("screenshot", screenshot);
    t.add("missions", missions);
}

} // namespace veltrane
