/*
 * Reads, writes and compares reflected fields through their type descriptions, with JSON as the
 * common form between a scenario's words and the field's memory. Single references take a path of
 * their own: they are compared by the object they lead to, and written by first recording a path
 * and then resolving it to a live object. Nothing is kept between calls, and the caller must pass
 * an address that really holds the described type.
 */
#include "app/headless/FieldAccess.h"

#include "app/headless/TargetResolver.h"
#include "engine/core/SceneObject.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace veltrane {

// Every Ref<T> is the same handle whatever its T, which lets one reader serve all reference
// fields and all lists of them.
static_assert(std::is_trivially_copyable_v<Ref<SceneObject>> &&
              sizeof(Ref<SceneObject>) == sizeof(Handle));
static_assert(std::is_trivially_copyable_v<Ref<Behaviour>> &&
              sizeof(Ref<Behaviour>) == sizeof(Handle));
using AnyRefList = std::vector<Ref<SceneObject>>;

SceneObject* FieldAccess::referenced_object(const void* field) {
    Handle h;
    std::memcpy(&h, field, sizeof h);
    // The handle is looked up afresh on each call, so a target that is gone gives null here
    // instead of a stale pointer.
    Object* target = ObjectRegistry::lookup(h);
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<SceneObject*>(target)) return o;
    if (auto* c = dynamic_cast<Behaviour*>(target)) return &c->object();
    return nullptr;
}

// The cast is unchecked: pass only fields for which is_reference_list holds.
size_t FieldAccess::reference_list_size(const void* field) {
    return static_cast<const AnyRefList*>(field)->size();
}

// No bounds check: `index` must be below the list's size, and the address lasts only until the
// list reallocates.
const void* FieldAccess::reference_list_element(const void* field, size_t index) {
    return static_cast<const AnyRefList*>(field)->data() + index;
}

nlohmann::json FieldAccess::read(const TypeDesc& type, const void* field) {
    nlohmann::json out;
    type.write(field, out);
    return out;
}

std::string FieldAccess::write(const TypeDesc& type, void* field, const ScenarioValue& value,
                               const TargetResolver& resolver, bool* absent) {
    nlohmann::json j = value.to_json();
    // A single reference names its target as a TARGET, whatever the word looks like.
    if (is_reference(type) && value.kind() != ScenarioValue::Kind::Null) j = value.as_string();
    ReadContext ctx;
    // Reading needs a template loader in its context; this one refuses with a message, so a
    // template field cannot be set this way.
    ctx.load_template = [](const std::string& name, std::string& problem) -> const SceneObject* {
        problem = "templates cannot be set from a scenario (\"" + name + "\")";
        return nullptr;
    };
    if (!type.read(field, j, ctx, "")) return ctx.error.problem;
    // References are still paths at this point. They are resolved in order and the first failure
    // returns, leaving those before it assigned.
    for (const RefFixup& fix : ctx.fixups) {
        Lookup<SceneObject> target = resolver.object(fix.path);
        if (!target) {
            // Set only when a lookup fails, so the caller must start it at false.
            if (absent) *absent = target.absent;
            return target.problem;
        }
        if (!fix.assign(fix.field, target.value))
            return "\"" + target.value->path() + "\" has no component " + fix.target_type;
    }
    return {};
}

namespace {
std::string describe_object(const SceneObject* o) {
    return o ? ScenarioParser::quote({o->path(), true}) : "null";
}
} // namespace

std::string FieldAccess::compare(const TypeDesc& type, const void* field,
                                 const ScenarioValue& expected, const TargetResolver& resolver,
                                 bool& holds, std::string& found, bool* absent) {
    if (is_reference(type)) {
        SceneObject* actual = referenced_object(field);
        found = describe_object(actual);
        // An empty reference and one whose target is gone both read as null, so both match an
        // expected null.
        if (expected.kind() == ScenarioValue::Kind::Null) {
            holds = actual == nullptr;
            return {};
        }
        Lookup<SceneObject> want = resolver.object(expected.as_string());
        if (!want) {
            if (absent) *absent = want.absent;
            return want.problem;
        }
        // Identity of objects decides, so a component reference matches when TARGET is the object
        // carrying the component.
        holds = want.value == actual;
        return {};
    }
    nlohmann::json value = read(type, field);
    found = ScenarioValue::describe(value);
    holds = expected.matches(value);
    return {};
}

} // namespace veltrane
