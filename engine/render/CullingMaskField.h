/*
 * Converts a CullingMask to and from JSON for the field system. Reading takes a keyword, a list of
 * layer names or a number, and reports a failure with the path of the faulty value; writing
 * prefers the keyword, then names, then the number.
 */
#pragma once
// Data reading of a culling mask; include in the .cpp that describes a CullingMask field.
#include "engine/core/FieldOps.h"
#include "engine/render/CullingMask.h"

namespace veltrane {

template <> struct FieldOps<CullingMask> {
    static constexpr FieldKind kind = FieldKind::Int; // its bits, when read as a number
    static constexpr const char* name = "layer list";
    static bool read(CullingMask& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        if (j.is_string()) {
            if (j == "Everything")
                v.bits = all_layers;
            else if (j == "Nothing")
                v.bits = 0;
            else
                return fail(c, p, "expected \"Everything\", \"Nothing\" or a list of layer names");
            return true;
        }
        if (j.is_number_integer()) {
            // A JSON integer may be held signed or unsigned, so each is tested in its own type
            // before the conversion; -1 would otherwise become a huge unsigned value.
            if (j.is_number_unsigned() ? j.get<uint64_t>() > 0xffffffffu : j.get<int64_t>() < 0)
                return fail(c, p, "expected a layer mask from 0 to 4294967295");
            v.bits = LayerMask(j.get<uint64_t>());
            return true;
        }
        if (!j.is_array()) return fail(c, p, "expected a list of layer names");
        // Gathered apart from v, so an unknown name halfway through leaves the mask unchanged. An
        // empty list gives 0, the same as "Nothing".
        LayerMask bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = p + "/" + std::to_string(i);
            if (!j[i].is_string()) return fail(c, at, "expected a layer name");
            int layer = layer_from_name(j[i].get<std::string>());
            if (layer < 0) return fail(c, at, "unknown layer \"" + j[i].get<std::string>() + "\"");
            bits |= layer_bit(layer);
        }
        v.bits = bits;
        return true;
    }
    static void write(const CullingMask& v, nlohmann::json& out) {
        if (v.bits == all_layers) {
            out = "Everything";
            return;
        }
        // A mask of 0 adds no names and is written as an empty list, which reads back as 0.
        out = nlohmann::json::array();
        for (int l = 0; l < layers::count; ++l) {
            if (!v.contains(l)) continue;
            if (layer_name(l).empty()) {
                out = v.bits; // an unnamed layer has no name to write
                return;
            }
            out.push_back(std::string(layer_name(l)));
        }
    }
    static void copy(CullingMask& d, const CullingMask& s, const CopyMap&) { d = s; }
};

} // namespace veltrane
