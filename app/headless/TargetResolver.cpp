/*
 * Turns the words a scenario uses for an object or component into pointers into the scene, or into
 * a message saying why there is none. object() has head() resolve a leading @ or #, parse_steps()
 * cut the rest into steps, and walk() follow them through the recursive match(). component()
 * builds on object(), while first_component() serves both "-" and the @ heads. Malformed or
 * unknown words end in wrong(), things the scene lacks in missing(). The scene is not owned;
 * object() and first_component() test it for null before the private helpers use it.
 */
#include "app/headless/TargetResolver.h"

#include "app/headless/FieldAccess.h"
#include "app/headless/ScenarioParser.h"
#include "app/headless/ScenarioValue.h"
#include "engine/core/Runtime.h"

namespace veltrane {

namespace {

std::string in_quotes(std::string_view s) {
    return ScenarioParser::quote({std::string(s), true});
}

// Accepts a non-negative number without a sign. The test of the first character is needed besides
// v < 0, because "-0" is not negative and "+3" is a plain 3 once parsed. On failure index keeps
// its old value.
bool parse_index(std::string_view digits, size_t& index) {
    if (digits.empty()) return false;
    int64_t v = 0;
    if (!parse_scenario_int(std::string(digits), v) || v < 0 || digits.front() == '+' ||
        digits.front() == '-')
        return false;
    index = static_cast<size_t>(v);
    return true;
}

// Words a step for the "names nothing" message of walk(), such as: child "FailPanel", or child
// [2].
std::string step_text(const TargetResolver::Step& s) {
    switch (s.kind) {
    case TargetResolver::Step::Kind::Child:
        return "child " + in_quotes(s.name);
    case TargetResolver::Step::Kind::Descendant:
        return "descendant " + in_quotes(s.name);
    case TargetResolver::Step::Kind::Index:
        return "child [" + std::to_string(s.index) + "]";
    }
    return {};
}

} // namespace

const TypeInfo* TargetResolver::find_type(std::string_view name, std::string& problem) {
    const TypeInfo* t = TypeInfo::find(name);
    if (!t) problem = "there is no component class " + in_quotes(name);
    return t;
}

// Takes the first match in component order, whether enabled or not, unlike first_component(). The
// object keeps ownership of the component returned.
Behaviour* TargetResolver::component_on(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (c->type().is_a(type)) return c.get();
    return nullptr;
}

Lookup<Behaviour> TargetResolver::first_component(const TypeInfo& type) const {
    if (!scene_) return Lookup<Behaviour>::missing("no scene is loaded");
    // One walk collects both candidates: the first enabled component on an active object, and the
    // first of any state as the fallback.
    Behaviour* first_enabled = nullptr;
    Behaviour* first_any = nullptr;
    scene_->visit([&](SceneObject& o) {
        // Returning false only skips children; later roots are still walked.
        if (first_enabled) return false;
        for (const auto& c : o.components()) {
            if (!c->type().is_a(type)) continue;
            if (!first_any) first_any = c.get();
            // Both conditions are needed: an enabled component on an inactive object does not run,
            // so it can serve as the fallback but does not end the search.
            if (c->enabled() && o.active_in_hierarchy()) {
                first_enabled = c.get();
                return false;
            }
        }
        return first_enabled == nullptr;
    });
    // With a disabled match early in the scene and an enabled one later, the later one wins;
    // without the later one, the early one is returned.
    if (Behaviour* c = first_enabled ? first_enabled : first_any)
        return Lookup<Behaviour>::found(c);
    return Lookup<Behaviour>::missing("no " + type.name + " in scene " + in_quotes(scene_->name()));
}

Lookup<Behaviour> TargetResolver::component(std::string_view target, const TypeInfo& type) const {
    if (target == "-") return first_component(type);
    Lookup<SceneObject> o = object(target);
    // The object lookup has another value type, so its outcome is copied by hand. Carrying absent
    // along keeps "not there now" apart from "wrongly written".
    if (!o) return {nullptr, o.absent, o.problem};
    if (Behaviour* c = component_on(*o.value, type)) return Lookup<Behaviour>::found(c);
    return Lookup<Behaviour>::missing(in_quotes(target) + " has no " + type.name);
}

// Reads one step per round. "/A//B/[2]" gives child A, leaving "//B/[2]", then descendant B,
// leaving "/[2]", then index 2. Empty text gives no steps and succeeds. After a failure, steps may
// hold those read so far.
bool TargetResolver::parse_steps(std::string_view text, std::vector<Step>& steps,
                                 std::string& problem) {
    while (!text.empty()) {
        if (text.front() != '/') {
            problem = "expected / before " + in_quotes(text);
            return false;
        }
        bool descendant = text.size() > 1 && text[1] == '/';
        text.remove_prefix(descendant ? 2 : 1);
        size_t end = text.find('/');
        std::string_view part = text.substr(0, end);
        // The next slash stays at the front of text, where the following round expects it and can
        // see whether it is doubled.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
        // Catches a trailing slash, as in "/A/", and three slashes in a row, where the third
        // directly follows the two already removed.
        if (part.empty()) {
            problem = "an empty name in the path";
            return false;
        }
        Step s{descendant ? Step::Kind::Descendant : Step::Kind::Child, std::string(part)};
        // A part in brackets is read as an index, not as a name: "[2]" is the child at 2, while
        // "[]" and "[x]" are refused as bad indexes.
        if (part.size() >= 2 && part.front() == '[' && part.back() == ']') {
            if (descendant) {
                problem = "//" + std::string(part) + ": a child index follows a single /";
                return false;
            }
            if (!parse_index(part.substr(1, part.size() - 2), s.index)) {
                problem = "bad child index " + std::string(part);
                return false;
            }
            s.kind = Step::Kind::Index;
            s.name.clear();
        }
        steps.push_back(std::move(s));
    }
    return true;
}

Lookup<SceneObject> TargetResolver::object(std::string_view target) const {
    using L = Lookup<SceneObject>;
    // Must come first, since front() below has no defined result on an empty view.
    if (target.empty()) return L::wrong("an empty target");
    if (target == "-")
        return L::wrong("\"-\" stands for a component, and this command names no class");
    if (!scene_) return L::missing("no scene is loaded");
    std::string_view rest;
    SceneObject* from = nullptr;
    if (target.front() == '@' || target.front() == '#') {
        L h = head(target, rest);
        if (!h) return h;
        from = h.value;
    } else {
        // A path starts at the scene root.
        rest = target;
        // A plain "Canvas/Panel" is read as "/Canvas/Panel", so its first step is a child of the
        // scene root. Steps hold their own copies of the names and do not depend on the temporary
        // string.
        if (rest.front() != '/') {
            std::vector<Step> steps;
            std::string problem;
            std::string with_slash = "/" + std::string(rest);
            if (!parse_steps(with_slash, steps, problem))
                return L::wrong(problem + " in " + in_quotes(target));
            return walk(nullptr, steps, target);
        }
    }
    // Reached after a head, and by paths that begin with a slash; for those, from stays null and
    // the steps start at the scene root, so "//Name" searches the whole scene. A bare head such as
    // "@Type" leaves rest empty, and walk() then returns from itself.
    std::vector<Step> steps;
    std::string problem;
    if (!parse_steps(rest, steps, problem)) return L::wrong(problem + " in " + in_quotes(target));
    return walk(from, steps, target);
}

// Resolves the leading @ or # part to an object and leaves the remaining steps in rest. It expects
// a loaded scene and a target starting with one of the two signs, both of which object() has
// checked.
Lookup<SceneObject> TargetResolver::head(std::string_view target, std::string_view& rest) const {
    using L = Lookup<SceneObject>;
    if (target.front() == '#') {
        size_t end = target.find('/');
        // For "#Player/Gun" the slash is at 7, so six characters from position 1 give "Player" and
        // rest becomes "/Gun". Without a slash, npos as the length takes everything after the
        // sign.
        std::string_view tag = target.substr(1, end == std::string_view::npos ? end : end - 1);
        rest = end == std::string_view::npos ? std::string_view{} : target.substr(end);
        if (tag.empty()) return L::wrong("a tag is missing after # in " + in_quotes(target));
        SceneObject* o = nullptr;
        scene_->visit([&](SceneObject& x) {
            // Testing o first keeps a later root from replacing the match, as returning false does
            // not end the walk. Children of an inactive object are inactive too, so skipping them
            // loses nothing.
            if (o || !x.active_in_hierarchy()) return false;
            if (x.tag == tag) o = &x;
            return o == nullptr;
        });
        if (!o) return L::missing("no active object tagged " + in_quotes(tag));
        return L::found(o);
    }

    // @Type, @Type.field, @Type.field[i], each optionally followed by steps.
    std::string_view body = target.substr(1);
    // The first of the two signs ends the class name. In "@Hud/a.b" that is the slash, so the dot
    // remains part of the step and is not taken for a field.
    size_t type_end = body.find_first_of("./");
    std::string_view type_name = body.substr(0, type_end);
    if (type_name.empty())
        return L::wrong("a class name is missing after @ in " + in_quotes(target));
    std::string problem;
    const TypeInfo* type = find_type(type_name, problem);
    // An unknown class is a mistake in the words; a known class without a component in the scene
    // is reported as absent just below.
    if (!type) return L::wrong(problem);
    Lookup<Behaviour> c = first_component(*type);
    if (!c) return {nullptr, c.absent, c.problem};
    body = type_end == std::string_view::npos ? std::string_view{} : body.substr(type_end);
    if (body.empty() || body.front() == '/') {
        rest = body;
        return L::found(&c.value->object());
    }

    body.remove_prefix(1); // the dot
    size_t field_end = body.find_first_of("[/");
    std::string_view field_name = body.substr(0, field_end);
    body = field_end == std::string_view::npos ? std::string_view{} : body.substr(field_end);
    // Looked up on the class of the component found, which may be derived from the Type written,
    // while the message names the Type as written.
    const FieldInfo* field = c.value->type().field(field_name);
    if (!field) return L::wrong(type->name + " has no field " + in_quotes(field_name));
    const void* address = field->address(*c.value);
    std::string shown = "@" + std::string(type_name) + "." + std::string(field_name);

    if (!body.empty() && body.front() == '[') {
        // For "[3]/Gun" the bracket closes at 2, so one character, "3", is the index and "/Gun"
        // remains. The npos test must come before the substring is taken.
        size_t close = body.find(']');
        size_t index = 0;
        if (close == std::string_view::npos || !parse_index(body.substr(1, close - 1), index))
            return L::wrong("bad list index in " + in_quotes(target));
        body.remove_prefix(close + 1);
        // The address is an untyped pointer, so the field's type has to be confirmed before the
        // list functions read through it.
        if (!FieldAccess::is_reference_list(*field->type))
            return L::wrong(shown + " is not a list of references");
        size_t n = FieldAccess::reference_list_size(address);
        // An index past the end counts as absent, not wrong, since a list's length can change
        // while the game runs.
        if (index >= n)
            return L::missing(shown + " has " + std::to_string(n) + " entries, no [" +
                              std::to_string(index) + "]");
        address = FieldAccess::reference_list_element(address, index);
        shown += "[" + std::to_string(index) + "]";
    } else if (!FieldAccess::is_reference(*field->type)) {
        return L::wrong(shown + " is not a reference");
    }
    // What follows the field or the bracket is not checked here. Text that does not begin with a
    // slash, as in "[3]x", is refused by parse_steps().
    rest = body;
    SceneObject* o = FieldAccess::referenced_object(address);
    if (!o) return L::missing(shown + " is null");
    return L::found(o);
}

Lookup<SceneObject> TargetResolver::walk(SceneObject* from, const std::vector<Step>& steps,
                                         std::string_view target) const {
    // match() fills these two for the error text. "A/B/C" where A exists without a B gets as far
    // as step 1 at A, and the message says there is no child "B" under A. Indexing steps is valid
    // because match() records a position only while steps remain.
    size_t deepest = 0;
    SceneObject* deepest_at = from;
    if (SceneObject* o = match(from, steps, 0, deepest, deepest_at))
        return Lookup<SceneObject>::found(o);
    std::string where = deepest_at ? in_quotes(deepest_at->path()) : "the scene root";
    return Lookup<SceneObject>::missing(in_quotes(target) + " names nothing: no " +
                                        step_text(steps[deepest]) + " under " + where);
}

// Finds the first object that satisfies steps k and up, starting below at, where null stands for
// the scene root. A branch that fails later returns null, and the caller's loop goes on to the
// next candidate.
SceneObject* TargetResolver::match(SceneObject* at, const std::vector<Step>& steps, size_t k,
                                   size_t& deepest, SceneObject*& deepest_at) const {
    if (k == steps.size()) return at;
    // Records the first object to reach the greatest depth. Later branches that get equally far do
    // not replace it, so the message speaks of the earliest near miss.
    if (k > deepest || (k == deepest && !deepest_at)) {
        deepest = k;
        deepest_at = at;
    }
    const Step& step = steps[k];
    // These two lambdas let the scene's roots act as the children of a null at, so the cases below
    // need no special treatment of the first step.
    auto child_count = [&] { return at ? at->child_count() : scene_->roots().size(); };
    auto child = [&](size_t i) { return at ? at->child(i) : scene_->roots()[i].get(); };
    switch (step.kind) {
    // An index names a single candidate, so there is nothing else to try. The bound is tested
    // before child() is called with it.
    case Step::Kind::Index:
        return step.index < child_count()
                   ? match(child(step.index), steps, k + 1, deepest, deepest_at)
                   : nullptr;
    case Step::Kind::Child:
        for (size_t i = 0; i < child_count(); ++i)
            if (child(i)->name == step.name)
                if (SceneObject* r = match(child(i), steps, k + 1, deepest, deepest_at)) return r;
        return nullptr;
    case Step::Kind::Descendant: {
        SceneObject* result = nullptr;
        for (size_t i = 0; i < child_count() && !result; ++i) {
            child(i)->visit([&](SceneObject& d) {
                // Stops the work once a result exists, even if the walk still calls back. When a
                // matching name leads nowhere, true is returned instead, so same-named objects
                // deeper down get their turn.
                if (result) return false;
                if (d.name == step.name) result = match(&d, steps, k + 1, deepest, deepest_at);
                return result == nullptr;
            });
        }
        return result;
    }
    }
    return nullptr;
}

} // namespace veltrane
