#pragma once
// Data reading of a named colour; include in the .cpp that describes a NamedColor field.
#include "engine/core/FieldOps.h"
#include "engine/render/NamedColor.h"

#include <algorithm>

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

// A palette is a list of named colours, or an object {"jacket": "#6E7176", ...} that sets the
// parts it names and keeps the others, so a placed character is dressed in one or two parts
// without repeating the rest of its template's palette.
template <> struct FieldOps<std::vector<NamedColor>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr const char* name = "list";
    static bool read(std::vector<NamedColor>& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        if (j.is_array()) {
            v.clear();
            v.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!FieldOps<NamedColor>::read(v[i], j[i], c, p + "/" + std::to_string(i)))
                    return false;
            return true;
        }
        if (!j.is_object())
            return fail(c, p, "expected a list of named colours or {\"part\": colour, ...}");
        for (const auto& [part, value] : j.items()) {
            if (part.empty()) return fail(c, p, "expected the name of a part, found \"\"");
            Color color;
            if (!read_color(color, value, c, p + "/" + part)) return false;
            // A named copy: lambdas cannot capture a structured binding before clang 16.
            const std::string& name = part;
            auto same = std::find_if(v.begin(), v.end(),
                                     [&](const NamedColor& n) { return n.name == name; });
            if (same != v.end())
                same->color = color;
            else
                v.push_back({name, color});
        }
        return true;
    }
    static void write(const std::vector<NamedColor>& v, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const NamedColor& e : v) {
            nlohmann::json x;
            FieldOps<NamedColor>::write(e, x);
            out.push_back(std::move(x));
        }
    }
    static void copy(std::vector<NamedColor>& d, const std::vector<NamedColor>& s, const CopyMap&) {
        d = s;
    }
};

} // namespace veltrane
