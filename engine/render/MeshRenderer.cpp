/*
 * Describes MeshRenderer to the engine's type system and answers the colour and name queries on
 * it. Part colours sit in one unsorted list that color_of() and set_color() both search from the
 * front, while the three name functions index the enum name tables by enumerator value.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/NamedColorField.h"

namespace veltrane {

// Each list must keep the enumerators' order, since the value is the index: Capsule is 2, so it
// reads "capsule". A new enumerator needs its name at the same place.
VELTRANE_ENUM_NAMES(PrimitiveShape, "cube", "sphere", "capsule", "cylinder", "plane")
VELTRANE_ENUM_NAMES(ModelKind, "none", "humanoid", "rifle", "pistol", "car", "van", "bike",
                    "helicopter", "dog", "building", "tree", "barrel", "bullet", "shell", "lamp",
                    "bench", "wall", "rifle_body", "rifle_scope", "rifle_muzzle", "rifle_magazine",
                    "rifle_ammo", "hands")

VELTRANE_ENUM_NAMES(SurfaceMaterial, "none", "plaster", "brick", "concrete", "facade", "asphalt",
                    "paving", "grass", "dirt", "metal", "glass", "roof")

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("primitive", &MeshRenderer::primitive)
        .field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color)
        .field("colors", &MeshRenderer::colors)
        .field("cast_shadows", &MeshRenderer::cast_shadows)
        .field("variant", &MeshRenderer::variant)
        .field("material", &MeshRenderer::material);
}

VELTRANE_REGISTER(MeshRenderer)

Color MeshRenderer::color_of(std::string_view part) const {
    // If a name occurs twice, the first entry wins, as in set_color().
    for (const NamedColor& c : colors)
        if (c.name == part) return c.color;
    return color;
}

void MeshRenderer::set_color(std::string_view part, Color c) {
    for (NamedColor& n : colors)
        if (n.name == part) {
            n.color = c;
            return;
        }
    colors.push_back({std::string(part), c});
}

std::string_view primitive_name(PrimitiveShape shape) {
    auto names = enum_names(PrimitiveShape{});
    auto i = size_t(shape);
    // A value outside the enum gives an empty view instead of reading past the table.
    return i < names.size() ? names[i] : std::string_view();
}

std::string_view model_name(ModelKind model) {
    auto names = enum_names(ModelKind{});
    auto i = size_t(model);
    return i < names.size() ? names[i] : std::string_view();
}

std::string_view material_name(SurfaceMaterial material) {
    auto names = enum_names(SurfaceMaterial{});
    auto i = size_t(material);
    return i < names.size() ? names[i] : std::string_view();
}

} // namespace veltrane
