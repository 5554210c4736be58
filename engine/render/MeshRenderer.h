#pragma once
// What the window draws for an object: a primitive shape, or one of the procedural models,
// with a main colour and a palette of named part colours. Data only.
#include "engine/core/Behaviour.h"
#include "engine/render/NamedColor.h"

#include <string_view>
#include <vector>

namespace veltrane {

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane };
// None draws the primitive.
enum class ModelKind {
    None,
    Humanoid,
    Rifle,
    Pistol,
    Car,
    Van,
    Bike,
    Helicopter,
    Dog,
    Building,
    Tree,
    Barrel,
    Bullet,
    Shell,
    Lamp,
    Bench,
    Wall,
    // A rifle put together from parts, each part in one of four variants (upgrade levels 0-3).
    RifleBody,
    RifleScope,
    RifleMuzzle,
    RifleMagazine,
    RifleAmmo,
    // The first-person rifle's gloved hands and sleeves, in the rifle body's space.
    Hands
};

// The generated surface drawn on the shape, worked out from where each point lies, so shapes need
// no texture coordinates. None keeps the plain colour.
enum class SurfaceMaterial {
    None,
    Plaster,
    Brick,
    Concrete,
    Facade,
    Asphalt,
    Paving,
    Grass,
    Dirt,
    Metal,
    Glass,
    Roof
};

class MeshRenderer : public Behaviour {
    VELTRANE_COMPONENT(MeshRenderer, Behaviour)
public:
    PrimitiveShape primitive = PrimitiveShape::Cube;
    ModelKind model = ModelKind::None;
    Color color;                    // the whole primitive, or parts without a palette entry
    std::vector<NamedColor> colors; // "jacket", "shirt", "trousers", "skin", "hair", ...
    bool cast_shadows = true;
    int variant = 0; // of a rifle part: 0 to 3; of a humanoid: the hair style
    SurfaceMaterial material = SurfaceMaterial::None; // tinted by `color`

    static void describe(TypeBuilder<MeshRenderer>& t);

    // The palette entry of `part`, else `color`.
    Color color_of(std::string_view part) const;
    void set_color(std::string_view part, Color c);
};

// Names as written in data ("cube", "humanoid").
std::string_view primitive_name(PrimitiveShape shape);
std::string_view model_name(ModelKind model);
std::string_view material_name(SurfaceMaterial material);

} // namespace veltrane
