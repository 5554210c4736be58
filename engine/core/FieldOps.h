/*
 * Maps each supported C++ field type at compile time to a FieldOps specialisation that knows its
 * kind and how to read it from JSON, write it and copy it. type_desc wraps those typed functions
 * in a TypeDesc that takes void pointers, so code holding only a field's address and its
 * descriptor can still handle it. Simple values go to the non-template readers declared below;
 * lists call the operations of their element type, and references hand over a callback that sets
 * them. A read returns false on failure, and the path string passed along says where in the data
 * it stands.
 */
#pragma once
// How each supported field type is read from data, written out and copied. Data values:
// numbers and booleans as JSON scalars, vectors as [x, y, z], colours as "#RRGGBB(AA)" or
// [r, g, b, a], rectangles as [x, y, w, h], curves as [[time, value], ...], enums by name,
// references as paths, templates by name, lists as arrays.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace veltrane {

// A template (prefab) named in data: the loaded template object, never live.
struct TemplateRef {
    std::string name;
    const SceneObject* object = nullptr;
    // The object alone decides: a reference that has a name but no loaded object counts as empty.
    explicit operator bool() const { return object != nullptr; }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) {
        return a.object == b.object && a.name == b.name;
    }
};

// Left undefined on purpose of the lookup: a field type without a specialisation below fails to
// compile instead of being skipped at run time.
template <class T> struct FieldOps;

bool read_bool(bool& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
bool read_int(int& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
bool read_float(float& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
bool read_string(std::string& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
// Fills n floats starting at v, so the caller must pass the first of n floats that lie next to
// each other in memory.
bool read_floats(float* v, int n, const nlohmann::json& j, ReadContext& ctx,
                 const std::string& ptr);
bool read_color(Color& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
bool read_curve(Curve& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
bool read_template(TemplateRef& v, const nlohmann::json& j, ReadContext& ctx,
                   const std::string& ptr);
// Works on a plain int, the position of the name in names, so that one compiled function serves
// all enum types.
bool read_enum(int& v, std::span<const char* const> names, const nlohmann::json& j,
               ReadContext& ctx, const std::string& ptr);
// Knows the field only as void*, so one function serves every Ref<T>; assign casts it back and
// sets it. target_type is null when the reference is to a SceneObject itself. is_null reports a
// null in the data, which the caller then stores.
bool read_ref_path(void* field, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr,
                   const char* target_type, bool (*assign)(void*, SceneObject*), bool& is_null);
bool fail(ReadContext& ctx, const std::string& ptr, std::string problem);
// "expected a list of <element>"; out of line, where g++ 12 sees no false bounds fault.
bool fail_not_a_list(ReadContext& ctx, const std::string& ptr, const char* element);
nlohmann::json write_object_path(const SceneObject* o);

template <> struct FieldOps<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static constexpr const char* name = "bool";
    static bool read(bool& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_bool(v, j, c, p);
    }
    static void write(const bool& v, nlohmann::json& out) { out = v; }
    static void copy(bool& d, const bool& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr const char* name = "int";
    static bool read(int& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_int(v, j, c, p);
    }
    static void write(const int& v, nlohmann::json& out) { out = v; }
    static void copy(int& d, const int& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static constexpr const char* name = "float";
    static bool read(float& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_float(v, j, c, p);
    }
    static void write(const float& v, nlohmann::json& out) { out = v; }
    static void copy(float& d, const float& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr const char* name = "string";
    static bool read(std::string& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        return read_string(v, j, c, p);
    }
    static void write(const std::string& v, nlohmann::json& out) { out = v; }
    static void copy(std::string& d, const std::string& s, const CopyMap&) { d = s; }
};

// Shared by the three vector types; N must match the number of floats V holds, since reading
// writes N floats from the address of v[0] and writing indexes v from 0 to N - 1.
template <int N, class V, FieldKind K> struct VectorFieldOps {
    static constexpr FieldKind kind = K;
    static constexpr const char* name = N == 2   ? "vector of 2"
                                        : N == 3 ? "vector of 3"
                                                 : "vector of 4";
    static bool read(V& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_floats(&v[0], N, j, c, p);
    }
    static void write(const V& v, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (int i = 0; i < N; ++i)
            out.push_back(v[i]);
    }
    static void copy(V& d, const V& s, const CopyMap&) { d = s; }
};
template <> struct FieldOps<Vec2> : VectorFieldOps<2, Vec2, FieldKind::Vec2> {};
template <> struct FieldOps<Vec3> : VectorFieldOps<3, Vec3, FieldKind::Vec3> {};
template <> struct FieldOps<Vec4> : VectorFieldOps<4, Vec4, FieldKind::Vec4> {};

template <> struct FieldOps<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static constexpr const char* name = "colour";
    static bool read(Color& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_color(v, j, c, p);
    }
    // Written as a list of four numbers, not as "#RRGGBB", so no precision is lost to rounding
    // into hex digits.
    static void write(const Color& v, nlohmann::json& out) { out = {v.r, v.g, v.b, v.a}; }
    static void copy(Color& d, const Color& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<Rect> {
    static constexpr FieldKind kind = FieldKind::Rect;
    static constexpr const char* name = "rectangle";
    static bool read(Rect& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        // Reads four floats from the address of x on, so Rect must keep x, y, width and height
        // adjacent and in this order, the same order write uses.
        return read_floats(&v.x, 4, j, c, p);
    }
    static void write(const Rect& v, nlohmann::json& out) { out = {v.x, v.y, v.width, v.height}; }
    static void copy(Rect& d, const Rect& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<Curve> {
    static constexpr FieldKind kind = FieldKind::Curve;
    static constexpr const char* name = "curve";
    static bool read(Curve& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_curve(v, j, c, p);
    }
    // Each key becomes a pair, so keys (0, 1) and (2, 0.5) are written as [[0, 1], [2, 0.5]]. The
    // outer array is made first so that a curve without keys is written as [] and not as null.
    static void write(const Curve& v, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const auto& k : v.keys)
            out.push_back({k.time, k.value});
    }
    static void copy(Curve& d, const Curve& s, const CopyMap&) { d = s; }
};

template <> struct FieldOps<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
    static constexpr const char* name = "template";
    static bool read(TemplateRef& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        return read_template(v, j, c, p);
    }
    static void write(const TemplateRef& v, nlohmann::json& out) {
        // The name is written only when the template was found; a name with no object behind it
        // comes out as null.
        out = v.object ? nlohmann::json(v.name) : nlohmann::json();
    }
    static void copy(TemplateRef& d, const TemplateRef& s, const CopyMap&) { d = s; }
};

// Enums name their values with VELTRANE_ENUM_NAMES(Type, "First", "Second", ...).
template <class E>
requires std::is_enum_v<E>
struct FieldOps<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static constexpr const char* name = "enum";
    static bool read(E& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        // Reading goes through a local int, so v keeps its old value when the name is refused.
        int i = 0;
        if (!read_enum(i, enum_names(E{}), j, c, p)) return false;
        v = static_cast<E>(i);
        return true;
    }
    static void write(const E& v, nlohmann::json& out) {
        auto names = enum_names(E{});
        // A negative value turns into a huge size_t and so fails the range test below, like one
        // past the end. With three names, value 1 is written as the second name and value 7 as the
        // number 7.
        auto i = static_cast<size_t>(v);
        out = i < names.size() ? nlohmann::json(names[i]) : nlohmann::json(static_cast<int>(v));
    }
    static void copy(E& d, const E& s, const CopyMap&) { d = s; }
};

template <class T> struct FieldOps<Ref<T>> {
    static constexpr FieldKind kind =
        std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static constexpr const char* name = "reference";
    // The callback given to read_ref_path. field must point at a Ref<T> of exactly this T, because
    // the cast cannot check it.
    static bool assign(void* field, SceneObject* target) {
        auto& ref = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, SceneObject>) {
            ref = Ref<T>(target);
            return true;
        } else {
            T* c = target ? target->get_component<T>() : nullptr;
            ref = Ref<T>(c);
            // False only when there is a target object but it has no T on it; a null target is a
            // valid way to clear the reference. The reference has been set to null in both cases.
            return c != nullptr || target == nullptr;
        }
    }
    static bool read(Ref<T>& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        bool is_null = false;
        // Stays null for an object reference; for a component it is the type's name. The pointer
        // is into the static TypeInfo, so it stays valid after this call.
        const char* target = nullptr;
        if constexpr (!std::is_same_v<T, SceneObject>) target = T::static_type().name.c_str();
        // The address of v is handed over, and references may be resolved later, so the field must
        // stay where it is until then.
        if (!read_ref_path(&v, j, c, p, target, &assign, is_null)) return false;
        if (is_null) v = nullptr;
        return true;
    }
    // A component is written as the path of the object it lives on. Which component was meant is
    // not in the data: reading finds it again from the field's type T through get_component.
    static void write(const Ref<T>& v, nlohmann::json& out) {
        if constexpr (std::is_same_v<T, SceneObject>)
            out = write_object_path(v.get());
        else
            out = write_object_path(v ? &v->object() : nullptr);
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CopyMap& map) {
        // The map chooses what the copied reference points at, and a null source stays null
        // without asking it. The cast relies on the map giving back something of the source's own
        // type.
        T* src = s.get();
        d = ref(src ? static_cast<T*>(map.remap(src)) : nullptr);
    }
};

template <class T> const TypeDesc& type_desc();

template <class U> struct FieldOps<std::vector<U>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr const char* name = "list";
    static bool read(std::vector<U>& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        // Checked before v is touched, so data that is not a list leaves the old elements in
        // place.
        if (!j.is_array()) return fail_not_a_list(c, p, FieldOps<U>::name);
        // References resolve later into the list's elements, so its storage must not move.
        v.clear();
        // Emptying first makes every element start from its default, so no value of an old element
        // shows through. Each element's path gains its index: the third entry of "/waves" is read
        // as "/waves/2". When one fails, the list keeps its new size, with the elements after it
        // still at their defaults.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldOps<U>::read(v[i], j[i], c, p + "/" + std::to_string(i))) return false;
        return true;
    }
    static void write(const std::vector<U>& v, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const U& e : v) {
            nlohmann::json x;
            FieldOps<U>::write(e, x);
            out.push_back(std::move(x));
        }
    }
    // The target takes the source's length, dropping extra elements, and each element is copied by
    // its own operations so that references inside a list go through the map too.
    static void copy(std::vector<U>& d, const std::vector<U>& s, const CopyMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldOps<U>::copy(d[i], s[i], map);
    }
};

template <class T> const TypeDesc& type_desc() {
    using Ops = FieldOps<T>;
    // Built once per T at the first call, and its address stays the same for the whole run, so
    // others may keep a pointer to it.
    static const TypeDesc desc = [] {
        TypeDesc d{};
        d.kind = Ops::kind;
        d.name = Ops::name;
        // A list also points to its element's descriptor; for a list of lists this goes on inward
        // until a type that is not a list.
        if constexpr (Ops::kind == FieldKind::List)
            d.element = &type_desc<typename T::value_type>();
        // The three wrappers cast the void pointers back to T without a check, so a descriptor may
        // only be used with the address of a field of that same T.
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& c, const std::string& p) {
            return Ops::read(*static_cast<T*>(dst), j, c, p);
        };
        d.write = [](const void* src, nlohmann::json& out) {
            Ops::write(*static_cast<const T*>(src), out);
        };
        d.copy = [](void* dst, const void* src, const CopyMap& m) {
            Ops::copy(*static_cast<T*>(dst), *static_cast<const T*>(src), m);
        };
        return d;
    }();
    return desc;
}

} // namespace veltrane

// A name's position is its value, so the enum must count up from 0 without gaps and the names must
// follow its order. Use it in the enum's own namespace: FieldOps finds enum_names by the type of
// its argument, whose value is ignored.
#define VELTRANE_ENUM_NAMES(Enum, ...)                                                             \
    inline std::span<const char* const> enum_names(Enum) {                                         \
        static constexpr const char* names[] = {__VA_ARGS__};                                      \
        return names;                                                                              \
    }
