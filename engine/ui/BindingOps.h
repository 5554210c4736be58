#pragma once
// How a Binding is read from data, written out and copied. Include in .cpp files only, next to
// TypeBuilder.h, where a component lists a field of bindings.
#include "engine/core/FieldOps.h"
#include "engine/ui/Binding.h"

namespace veltrane {

bool read_binding(Binding& v, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
void write_binding(const Binding& v, nlohmann::json& out);

template <> struct FieldOps<Binding> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static constexpr const char* name = "binding";
    static bool read(Binding& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        return read_binding(v, j, c, p);
    }
    static void write(const Binding& v, nlohmann::json& out) { write_binding(v, out); }
    static void copy(Binding& d, const Binding& s, const CopyMap& map) {
        FieldOps<Ref<SceneObject>>::copy(d.target, s.target, map);
        d.type = s.type;
        d.op = s.op;
        d.arg = s.arg;
    }
};

} // namespace veltrane
