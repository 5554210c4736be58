/*
 * Reads interface bindings from JSON, writes them back and runs them. Reading checks type,
 * operation, argument and target in that order, since each check leans on names read before it.
 * Running looks the component up again by its type name at call time, so a binding holds no
 * component pointer and a lost target or component ends in a log line. The type registry serves
 * both halves, and also the matching of bindings by class.
 */
#include "engine/ui/Binding.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/BindingOps.h"

#include <limits>

namespace veltrane {
namespace {

// The fixup hands back the binding itself, so the check can see which class it names.
bool assign_target(void* field, SceneObject* target) {
    auto& b = *static_cast<Binding*>(field);
    // Relies on b.type being filled already. A null target passes, and any other must carry a
    // component of the registered class.
    b.target = ref(target);
    if (!target) return true;
    const TypeInfo* t = TypeInfo::find(b.type);
    return t && target->get_component(*t);
}

bool read_arg(OpArg& arg, const OpInfo& op, const nlohmann::json& j, ReadContext& ctx,
              const std::string& ptr) {
    // A missing or null argument is accepted for any operation, and leaves the choice to the
    // event's value in invoke.
    if (j.is_null()) {
        arg = std::monostate{};
        return true;
    }
    if (op.arg == OpArgKind::None)
        return fail(ctx, ptr, "operation \"" + op.name + "\" takes no argument");
    if (j.is_boolean())
        arg = j.get<bool>();
    else if (j.is_number_integer()) {
        // Tested before the signed read, because a huge unsigned value would wrap:
        // 18446744073709551615 would come out as -1 and pass the range check below.
        const bool too_large =
            j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max());
        auto v = j.get<int64_t>();
        if (too_large || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return fail(ctx, ptr, "argument " + describe_json(j) + " is out of the 32-bit range");
        arg = static_cast<int>(v);
    } else if (j.is_number_float()) {
        float f = 0;
        if (!read_float(f, j, ctx, ptr)) return false;
        arg = f;
    } else if (j.is_string())
        arg = j.get<std::string>();
    else
        return fail(ctx, ptr,
                    "expected an argument as a number, true/false or a string, found " +
                        describe_json(j));

    // Whole and decimal numbers are both let through for Int and Float operations, and the value
    // keeps the kind it had in the data: 2 stays an int even where a float is taken.
    const bool number = std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
    switch (op.arg) {
    case OpArgKind::None:
        break;
    case OpArgKind::Int:
    case OpArgKind::Float:
        if (!number) return fail(ctx, ptr, "operation \"" + op.name + "\" takes a number");
        break;
    case OpArgKind::Bool:
        if (!std::holds_alternative<bool>(arg))
            return fail(ctx, ptr, "operation \"" + op.name + "\" takes true or false");
        break;
    case OpArgKind::String:
        if (!std::holds_alternative<std::string>(arg))
            return fail(ctx, ptr, "operation \"" + op.name + "\" takes a string");
        break;
    }
    return true;
}

} // namespace

// Fills v as it goes, so after a false return v may hold some of the new fields. The first problem
// found ends the read.
bool read_binding(Binding& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_object())
        return fail(ctx, ptr,
                    "expected a binding as {\"target\": PATH, \"type\": CLASS, \"op\": OPERATION, "
                    "\"arg\": VALUE}");
    // Unknown keys are refused, so a misspelt "arg" is reported instead of silently reading as no
    // argument.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "type" && key != "op" && key != "arg")
            return fail(ctx, ptr + "/" + key, "unknown key in a binding (target, type, op, arg)");
    for (const char* key : {"target", "type", "op"})
        if (!j.contains(key)) return fail(ctx, ptr, std::string("a binding needs \"") + key + "\"");

    if (!read_string(v.type, j["type"], ctx, ptr + "/type")) return false;
    const TypeInfo* type = TypeInfo::find(v.type);
    if (!type) return fail(ctx, ptr + "/type", "unknown component type \"" + v.type + "\"");
    if (!read_string(v.op, j["op"], ctx, ptr + "/op")) return false;
    const OpInfo* op = type->op(v.op);
    if (!op) return fail(ctx, ptr + "/op", "\"" + v.type + "\" has no operation \"" + v.op + "\"");
    if (!read_arg(v.arg, *op, j.contains("arg") ? j["arg"] : nlohmann::json(), ctx, ptr + "/arg"))
        return false;

    bool is_null = false;
    // Comes last because assign_target checks the object against v.type. It receives the whole
    // binding as its field, not just the target.
    if (!read_ref_path(&v, j["target"], ctx, ptr + "/target", v.type.c_str(), &assign_target,
                       is_null))
        return false;
    // A null target is valid data; invoke skips such a binding.
    if (is_null) v.target = nullptr;
    return true;
}

void write_binding(const Binding& v, nlohmann::json& out) {
    out = nlohmann::json::object();
    out["target"] = write_object_path(v.target.get());
    out["type"] = v.type;
    out["op"] = v.op;
    // An empty argument writes no "arg" key, which read_binding turns back into an empty argument.
    std::visit(
        [&](const auto& a) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                out["arg"] = a;
        },
        v.arg);
}

bool Binding::invoke(const OpArg& event_value) const {
    SceneObject* o = target.get();
    if (!o) {
        Log::line("interface binding skipped: its target is gone");
        return false;
    }
    // An unregistered type name gives a null component, and so takes the same way out as a missing
    // one.
    const TypeInfo* t = TypeInfo::find(type);
    Behaviour* c = t ? o->get_component(*t) : nullptr;
    if (!c) {
        Log::line("interface binding skipped: its target has no such component");
        return false;
    }
    // The binding's own argument wins: with arg 2, a slider event carrying 0.7 still passes 2.
    const OpArg& a = std::holds_alternative<std::monostate>(arg) ? event_value : arg;
    if (!Runtime::call(*c, op, a)) {
        Log::line("interface binding skipped: unknown operation or an argument it cannot take");
        return false;
    }
    return true;
}

// Operation names must match exactly. Equal type names match without a registry lookup; otherwise
// both must be registered and this binding's class must derive from the wanted one.
bool Binding::calls(std::string_view type_name, std::string_view op_name) const {
    if (op != op_name) return false;
    if (type == type_name) return true;
    const TypeInfo* mine = TypeInfo::find(type);
    const TypeInfo* wanted = TypeInfo::find(type_name);
    return mine && wanted && mine->is_a(*wanted);
}

void invoke_bindings(const std::vector<Binding>& bindings, const OpArg& event_value) {
    // Over a copy: a binding may destroy the component that holds the list.
    const std::vector<Binding> copy = bindings;
    // The result of invoke is dropped, so a skipped binding does not hold up those after it.
    for (const Binding& b : copy)
        b.invoke(event_value);
}

} // namespace veltrane
