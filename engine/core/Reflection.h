#pragma once
// Field and operation reflection of component classes. Each class lists its fields once (name,
// member, type) and its named operations; the lists drive data loading, copying of templates,
// delayed calls by name, interface bindings and the scenario runner.
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace veltrane {

class Behaviour;
class SceneObject;
template <class T> class TypeBuilder;

// Struct: a compound value with its own FieldOps, written in data as a JSON object.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Rect,
    Enum,
    Curve,
    ObjectRef,
    ComponentRef,
    Template,
    List,
    Struct
};

// Originals mapped to their copies while a hierarchy is copied; references to anything outside
// the copied hierarchy stay as they are.
struct CopyMap {
    std::unordered_map<uint64_t, Object*> copies;
    Object* remap(Object* original) const;
};

// Where a reading went wrong: a JSON pointer inside the file and what was wrong there.
struct ReadError {
    std::string pointer;
    std::string problem;
};

// A reference written as a path, resolved once the whole tree it points into exists.
struct RefFixup {
    void* field = nullptr;
    std::string path;        // relative to the file's root object, or from the scene root with '/'
    std::string pointer;     // JSON pointer of the field, for the message
    std::string target_type; // component class named by the reference, empty for objects
    bool (*assign)(void* field, SceneObject* target) = nullptr; // false: no such component there
};

struct ReadContext {
    std::vector<RefFixup> fixups;
    ReadError error;
    // Loads (or finds already loaded) a template by name; null with `problem` set if it cannot.
    std::function<const SceneObject*(const std::string& name, std::string& problem)> load_template;
};

// How values of one C++ type are read, written and copied.
struct TypeDesc {
    FieldKind kind;
    const char* name;
    const TypeDesc* element = nullptr; // of a list
    bool (*read)(void* dst, const nlohmann::json& j, ReadContext& ctx, const std::string& pointer);
    void (*write)(const void* src, nlohmann::json& out);
    void (*copy)(void* dst, const void* src, const CopyMap& map);
};

struct FieldInfo {
    std::string name;
    const TypeDesc* type;
    std::function<void*(Behaviour&)> address;
};

struct StaticFieldInfo {
    std::string name;
    const TypeDesc* type;
    void* address;
    std::shared_ptr<void> start_value; // same C++ type as *address
};

using OpArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class OpArgKind { None, Int, Float, Bool, String };

struct OpInfo {
    std::string name;
    OpArgKind arg = OpArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    Behaviour* (*create)() = nullptr; // null for classes that cannot be placed in data
    std::vector<FieldInfo> fields;    // the base class's first
    std::vector<StaticFieldInfo> statics;
    std::unordered_map<std::string, OpInfo> ops; // the base class's included
    int execution_order = 0;
    bool has_update = false, has_fixed_update = false, has_late_update = false, has_on_gui = false;

    bool is_a(const TypeInfo& other) const;
    const FieldInfo* field(std::string_view field_name) const;
    const OpInfo* op(std::string_view op_name) const;

    // Classes placed in data are looked up by name.
    static const TypeInfo* find(std::string_view type_name);
    static void register_type(const TypeInfo& type);
    static std::vector<const TypeInfo*> all();
    // Puts every registered static field back to the value it had when the process started.
    static void reset_all_statics();
};

// Calls an operation with an argument converted to its parameter (ints and floats convert
// into each other); false when the argument cannot be converted.
bool call_op(const OpInfo& op, Behaviour& target, const OpArg& arg);

} // namespace veltrane

// Declares the reflection members of a component class; `Base` is its direct base class.
#define VELTRANE_COMPONENT(Class, BaseClass)                                                       \
public:                                                                                            \
    using Base = BaseClass;                                                                        \
    static const ::veltrane::TypeInfo& static_type();                                              \
    const ::veltrane::TypeInfo& type() const override {                                            \
        return static_type();                                                                      \
    }
