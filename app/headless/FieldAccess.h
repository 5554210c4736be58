#pragma once
// Reading and writing reflected fields and statics the way a scenario names them.
#include "app/headless/ScenarioValue.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrane {

class SceneObject;
class TargetResolver;

class FieldAccess {
public:
    static bool is_reference(const TypeDesc& type) {
        return type.kind == FieldKind::ObjectRef || type.kind == FieldKind::ComponentRef;
    }
    static bool is_reference_list(const TypeDesc& type) {
        return type.kind == FieldKind::List && type.element && is_reference(*type.element);
    }

    // The object a reference points at (a component reference gives the component's object);
    // null when the reference is empty or its target is gone.
    static SceneObject* referenced_object(const void* field);
    // Lists of references: their length and the address of one element.
    static size_t reference_list_size(const void* field);
    static const void* reference_list_element(const void* field, size_t index);

    // The value as data (references as paths from their root, null when empty).
    static nlohmann::json read(const TypeDesc& type, const void* field);
    // Writes `value` into the field; references (alone or in a list) are TARGETs found with
    // `resolver`. Empty on success, otherwise what was wrong; `absent` is set when a TARGET
    // names nothing.
    static std::string write(const TypeDesc& type, void* field, const ScenarioValue& value,
                             const TargetResolver& resolver, bool* absent = nullptr);
    // Whether the field holds `expected`; `found` says what it holds. For a reference,
    // `expected` is null or a TARGET. Empty on success, otherwise why it could not be compared.
    static std::string compare(const TypeDesc& type, const void* field,
                               const ScenarioValue& expected, const TargetResolver& resolver,
                               bool& holds, std::string& found, bool* absent = nullptr);
};

} // namespace veltrane
