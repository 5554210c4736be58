#pragma once
// Data reading of a named colour; include in the .cpp that describes a NamedColor field.
#include "engine/core/FieldOps.h"
#include "engine/render/NamedColor.h"

namespace veltrane {

template <> struct FieldOps<NamedColor> {
    static constexpr FieldKind kind = FieldKind::String; // its first member is the name
    static constexpr const char* name = "named colour";
    static bool read(NamedColor& v, const nlohmann::json& j, ReadContext& c, const std::string& p) {
        if (!j.is_object()) return fail(c, p, "expected {\"name\": ..., \"color\": ...}");
        for (const auto& [key, value] : j.items())
            if (key != "name" && key != "color")
                return fail(c, p + "/" + key, "unknown field \"" + key + "\"");
        auto n = j.find("name");
        if (n == j.end() || !n->is_string() || n->get<std::string>().empty())
            return fail(c, p + "/name", "expected the name of a part");
        auto col = j.find("color");
        if (col == j.end()) return fail(c, p + "/color", "missing colour");
        v.name = n->get<std::string>();
        return read_color(v.color, *col, c, p + "/color");
    }
    static void write(const NamedColor& v, nlohmann::json& out) {
        out = {{"name", v.name}, {"color", {v.color.r, v.color.g, v.color.b, v.color.a}}};
    }
    static void copy(NamedColor& d, const NamedColor& s, const CopyMap&) { d = s; }
};

} // namespace veltrane
