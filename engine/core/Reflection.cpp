#include "engine/core/Reflection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace veltrane {

Object* CopyMap::remap(Object* original) const {
    auto it = copies.find(original->handle().key());
    return it == copies.end() ? original : it->second;
}

bool TypeInfo::is_a(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::field(std::string_view field_name) const {
    for (const FieldInfo& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view op_name) const {
    auto it = ops.find(std::string(op_name));
    return it == ops.end() ? nullptr : &it->second;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& types() {
    static std::map<std::string, const TypeInfo*, std::less<>> t;
    return t;
}
} // namespace

void TypeInfo::register_type(const TypeInfo& type) {
    types()[type.name] = &type;
}

const TypeInfo* TypeInfo::find(std::string_view type_name) {
    auto it = types().find(type_name);
    return it == types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : types())
        out.push_back(t);
    return out;
}

void TypeInfo::reset_all_statics() {
    CopyMap none;
    for (const auto& [name, t] : types())
        for (const StaticFieldInfo& s : t->statics)
            s.type->copy(s.address, s.start_value.get(), none);
}

bool call_op(const OpInfo& op, Behaviour& target, const OpArg& arg) {
    OpArg converted;
    switch (op.arg) {
    case OpArgKind::None:
        break;
    case OpArgKind::Int:
        if (auto* i = std::get_if<int>(&arg))
            converted = *i;
        else if (auto* f = std::get_if<float>(&arg))
            converted = static_cast<int>(*f);
        else if (std::holds_alternative<std::monostate>(arg))
            converted = 0;
        else
            return false;
        break;
    case OpArgKind::Float:
        if (auto* f = std::get_if<float>(&arg))
            converted = *f;
        else if (auto* i = std::get_if<int>(&arg))
            converted = static_cast<float>(*i);
        else if (std::holds_alternative<std::monostate>(arg))
            converted = 0.0f;
        else
            return false;
        break;
    case OpArgKind::Bool:
        if (auto* b = std::get_if<bool>(&arg))
            converted = *b;
        else if (std::holds_alternative<std::monostate>(arg))
            converted = false;
        else
            return false;
        break;
    case OpArgKind::String:
        if (auto* s = std::get_if<std::string>(&arg))
            converted = *s;
        else if (std::holds_alternative<std::monostate>(arg))
            converted = std::string();
        else
            return false;
        break;
    }
    op.call(target, converted);
    return true;
}

// Reading values.

bool fail(ReadContext& ctx, const std::string& ptr, std::string problem) {
    ctx.error = {ptr, std::move(problem)};
    return false;
}

bool fail_not_a_list(ReadContext& ctx, const std::string& ptr, const char* element) {
    return fail(ctx, ptr, std::string("expected a list of ") + element);
}

static std::string describe(const nlohmann::json& j) {
    return describe_json(j);
}

bool read_bool(bool& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_boolean()) return fail(ctx, ptr, "expected true or false, found " + describe(j));
    v = j.get<bool>();
    return true;
}

bool read_int(int& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_number_integer())
        return fail(ctx, ptr, "expected a whole number, found " + describe(j));
    // A whole number above the signed range is kept unsigned and would wrap when read signed.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        return fail(ctx, ptr, "number out of range: " + describe(j));
    auto x = j.get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX)
        return fail(ctx, ptr, "number out of range: " + describe(j));
    v = static_cast<int>(x);
    return true;
}

bool read_float(float& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_number()) return fail(ctx, ptr, "expected a number, found " + describe(j));
    double x = j.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > 3.0e38)
        return fail(ctx, ptr, "number out of range: " + describe(j));
    v = static_cast<float>(x);
    return true;
}

bool read_string(std::string& v, const nlohmann::json& j, ReadContext& ctx,
                 const std::string& ptr) {
    if (!j.is_string())
        return fail(ctx, ptr, "expected a text in double quotes, found " + describe(j));
    v = j.get<std::string>();
    return true;
}

bool read_floats(float* v, int n, const nlohmann::json& j, ReadContext& ctx,
                 const std::string& ptr) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        return fail(ctx, ptr,
                    "expected a list of " + std::to_string(n) + " numbers, found " + describe(j));
    for (int i = 0; i < n; ++i)
        if (!read_float(v[i], j[i], ctx, ptr + "/" + std::to_string(i))) return false;
    return true;
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool read_color(Color& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4)
            return fail(ctx, ptr,
                        "expected a colour as [r, g, b] or [r, g, b, a], found " + describe(j));
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!read_float(c[i], j[i], ctx, ptr + "/" + std::to_string(i))) return false;
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex_digit(s[i + 1]), lo = i + 2 < s.size() ? hex_digit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
    }
    return fail(ctx, ptr,
                "expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " +
                    describe(j));
}

bool read_curve(Curve& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_array())
        return fail(ctx, ptr, "expected a curve as [[time, value], ...], found " + describe(j));
    v.keys.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        float kv[2];
        if (!read_floats(kv, 2, j[i], ctx, ptr + "/" + std::to_string(i))) return false;
        if (!v.keys.empty() && kv[0] < v.keys.back().time)
            return fail(ctx, ptr + "/" + std::to_string(i), "curve keys must be in time order");
        v.keys.push_back({kv[0], kv[1]});
    }
    return true;
}

bool read_template(TemplateRef& v, const nlohmann::json& j, ReadContext& ctx,
                   const std::string& ptr) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) return fail(ctx, ptr, "expected a template name, found " + describe(j));
    v.name = j.get<std::string>();
    if (!ctx.load_template) return fail(ctx, ptr, "templates cannot be named here");
    std::string problem;
    v.object = ctx.load_template(v.name, problem);
    if (!v.object)
        return fail(ctx, ptr, problem.empty() ? "unknown template \"" + v.name + "\"" : problem);
    return true;
}

bool read_enum(int& v, std::span<const char* const> names, const nlohmann::json& j,
               ReadContext& ctx, const std::string& ptr) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                v = static_cast<int>(i);
                return true;
            }
    }
    std::string allowed;
    for (size_t i = 0; i < names.size(); ++i)
        allowed += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
    return fail(ctx, ptr, "expected one of " + allowed + ", found " + describe(j));
}

bool read_ref_path(void* field, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr,
                   const char* target_type, bool (*assign)(void*, SceneObject*), bool& is_null) {
    if (j.is_null()) {
        is_null = true;
        return true;
    }
    if (!j.is_string())
        return fail(ctx, ptr,
                    "expected a reference as an object path or null, found " + describe(j));
    ctx.fixups.push_back(
        {field, j.get<std::string>(), ptr, target_type ? target_type : "", assign});
    return true;
}

nlohmann::json write_object_path(const SceneObject* o) {
    if (!o) return nullptr;
    return o->path();
}

} // namespace veltrane
