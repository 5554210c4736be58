// The expectations on the store, process-wide values, fields, objects, interface elements, the
// scene, the time scale and the log. Each is also a condition of `until`.
#include "app/headless/CommandTable.h"
#include "app/headless/FieldAccess.h"
#include "app/headless/ScenarioArgs.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Selectable.h"

namespace veltrane {

namespace {

using X = ExpectResult;

const char* bool_text(bool b) {
    return b ? "true" : "false";
}

// A lookup that failed: absent (names nothing) or wrong words.
template <class T> X not_found(const Lookup<T>& l) {
    // Meant for a lookup that has already failed: it reads only `absent` and `problem`, never the
    // value, so a successful lookup passed here would still come out as a failure.
    return l.absent ? X::absent(l.problem) : X::fail(l.problem);
}

// The first word picks the getter and how VALUE is read, so a VALUE that does not parse for its
// kind fails before the store is asked.
X prefs(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 3, 3, "expect prefs int|float|string KEY VALUE", e))
        return X::fail(e);
    const std::string& kind = call.arg(0);
    const std::string& key = call.arg(1);
    if (kind == "int") {
        int64_t want = 0;
        if (!ScenarioArgs::read_int(call, 2, want, e)) return X::fail(e);
        // `want` is 64 bits wide and the stored value 32, so the comparison widens instead of
        // truncating: an expected 4294967296 does not match a stored 0.
        int32_t have = Prefs::get_int(key);
        return X::check(have == want, std::to_string(have));
    }
    if (kind == "float") {
        double want = 0;
        if (!ScenarioArgs::read_decimal(call, 2, want, e)) return X::fail(e);
        float have = Prefs::get_float(key);
        // A plain == would set a float against a double, and 0.1f widened is not 0.1; the match is
        // left to json_matches, as in `timescale`.
        return X::check(ScenarioValue::json_matches(want, have), ScenarioValue::describe(have));
    }
    if (kind == "string") {
        std::string have = Prefs::get_string(key);
        return X::check(have == call.arg(2), ScenarioParser::quote({have, true}));
    }
    return X::fail("the kind of a key is int, float or string, not " +
                   ScenarioParser::quote(call.args[0]));
}

// Shared by `static` and `field`. An error text means that no comparison took place and becomes
// absent or fail; only with an empty one do `holds` and `found` count, and a mismatch is then
// reported with what the field holds.
X compare(const TypeDesc& type, const void* address, const ScenarioWord& want, ScenarioCall& call) {
    bool holds = false, absent = false;
    std::string found;
    std::string e = FieldAccess::compare(type, address, ScenarioValue::from_word(want),
                                         call.runner.resolver(), holds, found, &absent);
    if (!e.empty()) return absent ? X::absent(e) : X::fail(e);
    return X::check(holds, found);
}

X read_static(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect static Class.field VALUE", e))
        return X::fail(e);
    // The reflection entry carries both type and address, so reaching the value needs no scene
    // object.
    const StaticFieldInfo* s = ScenarioArgs::find_static(call.arg(0), e);
    if (!s) return X::fail(e);
    return compare(*s->type, s->address, call.args[1], call);
}

X field(ScenarioCall& call) {
    std::string e, type_name, member;
    if (!ScenarioArgs::expect_count(call, 3, 3, "expect field TARGET Type.field VALUE", e))
        return X::fail(e);
    // The words are checked before the scene is searched, so a malformed member or an unknown type
    // is a plain failure even while TARGET names nothing.
    if (!ScenarioArgs::split_member(call.arg(1), type_name, member, e)) return X::fail(e);
    const TypeInfo* type = TargetResolver::find_type(type_name, e);
    if (!type) return X::fail(e);
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(0), *type);
    if (!c) return not_found(c);
    // The member is looked up on the type of the component found, not on the type named in the
    // command; where the two differ, the found one decides which fields can be read.
    const FieldInfo* f = ScenarioArgs::find_field(c.value->type(), member, e);
    if (!f) return X::fail(e);
    return compare(*f->type, f->address(*c.value), call.args[2], call);
}

X active(ScenarioCall& call) {
    std::string e;
    bool want = false;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect active TARGET true|false", e) ||
        !ScenarioArgs::read_bool(call, 1, want, e))
        return X::fail(e);
    Lookup<SceneObject> o = call.runner.resolver().object(call.arg(0));
    // A missing object is absent whichever value is expected, so `false` does not hold for it;
    // `exists` is the check that accepts a missing object.
    if (!o) return not_found(o);
    bool have = o.value->active_in_hierarchy();
    return X::check(have == want, bool_text(have));
}

X exists(ScenarioCall& call) {
    std::string e;
    bool want = false;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect exists TARGET true|false", e) ||
        !ScenarioArgs::read_bool(call, 1, want, e))
        return X::fail(e);
    Lookup<SceneObject> o = call.runner.resolver().object(call.arg(0));
    // Absence is an answer here, not an error: with TARGET missing, `have` is false and an
    // expected `false` holds. Any other lookup problem still fails, since it does not settle
    // whether the object exists.
    if (!o && !o.absent) return X::fail(o.problem);
    bool have = o.value != nullptr;
    return X::check(have == want, bool_text(have));
}

X enabled(ScenarioCall& call) {
    std::string e;
    bool want = false;
    if (!ScenarioArgs::expect_count(call, 3, 3, "expect enabled TARGET Type true|false", e) ||
        !ScenarioArgs::read_bool(call, 2, want, e))
        return X::fail(e);
    const TypeInfo* type = TargetResolver::find_type(call.arg(1), e);
    if (!type) return X::fail(e);
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(0), *type);
    if (!c) return not_found(c);
    bool have = c.value->enabled();
    return X::check(have == want, bool_text(have));
}

// The interface's Text component, found by name so that this works as soon as it exists.
X text(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect text TARGET \"TEXT\"", e))
        return X::fail(e);
    const TypeInfo* type = TypeInfo::find("Text");
    const FieldInfo* f = type ? type->field("text") : nullptr;
    // The kind check is what makes the cast to std::string below valid, as the field is known only
    // by name. A non-null `f` also implies a non-null `type`, which is why `*type` needs no check
    // of its own.
    if (!f || f->type->kind != FieldKind::String) return X::fail("not available yet");
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(0), *type);
    if (!c) return not_found(c);
    const std::string& have = *static_cast<const std::string*>(f->address(*c.value));
    return X::check(have == call.arg(1), ScenarioParser::quote({have, true}));
}

// Any selectable's: a button's, a slider's, a toggle's.
X interactable(ScenarioCall& call) {
    std::string e;
    bool want = false;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect interactable TARGET true|false", e) ||
        !ScenarioArgs::read_bool(call, 1, want, e))
        return X::fail(e);
    Lookup<SceneObject> o = call.runner.resolver().object(call.arg(0));
    if (!o) return not_found(o);
    const auto* s = static_cast<const Selectable*>(
        TargetResolver::component_on(*o.value, Selectable::static_type()));
    // An object without a selectable gets the same outcome as a missing object, absent, and not
    // the plain failure that wrong words get.
    if (!s)
        return X::absent(ScenarioParser::quote({call.arg(0), true}) +
                         " has no button, slider or other selectable");
    return X::check(s->interactable == want, bool_text(s->interactable));
}

X scene(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "expect scene NAME", e)) return X::fail(e);
    const Scene* s = Runtime::active_scene();
    // Having no scene is a failed comparison that reports "no scene" as the value found, rather
    // than an absent target or a wrong command.
    if (!s) return X::check(false, "no scene");
    return X::check(s->name() == call.arg(0), ScenarioParser::quote({s->name(), true}));
}

X timescale(ScenarioCall& call) {
    std::string e;
    double want = 0;
    if (!ScenarioArgs::expect_count(call, 1, 1, "expect timescale X", e) ||
        !ScenarioArgs::read_decimal(call, 0, want, e))
        return X::fail(e);
    return X::check(ScenarioValue::json_matches(want, Time::time_scale),
                    ScenarioValue::describe(Time::time_scale));
}

X log(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "expect log \"TEXT\"", e)) return X::fail(e);
    // Nothing needs describing on a match; the text built below serves only the failure, for
    // example: no such line among 12, the last being "...".
    if (Log::contains(call.arg(0))) return X::check(true, {});
    const auto& lines = Log::lines();
    std::string found = "no such line among " + std::to_string(lines.size());
    if (!lines.empty()) found += ", the last being " + ScenarioParser::quote({lines.back(), true});
    return X::check(false, found);
}

} // namespace

void add_expect_commands(CommandTable& t) {
    t.add_expect("prefs", prefs);
    // The command word `static` is a C++ keyword, so its function has to carry another name.
    t.add_expect("static", read_static);
    t.add_expect("field", field);
    t.add_expect("active", active);
    t.add_expect("exists", exists);
    t.add_expect("enabled", enabled);
    t.add_expect("text", text);
    t.add_expect("interactable", interactable);
    t.add_expect("scene", scene);
    t.add_expect("timescale", timescale);
    t.add_expect("log", log);
}

} // namespace veltrane
