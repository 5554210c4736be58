#pragma once
// Procedural models built from primitives: the humanoid (posed by name), the rifle, vehicles,
// the dog, buildings and street furniture. Each part names the colour slot it takes, so data
// can dress a character ("jacket", "shirt", "trousers", "skin", "hair", "shoes").
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::desktop {

// Disc: a flat unit disc facing +Y (ground shadows).
enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Disc };
inline constexpr int primitive_count = 6;

struct ModelPart {
    Primitive mesh;
    Mat4 local;        // relative to the model's root
    std::string slot;  // colour slot; empty: `colour` is fixed
    Color colour;
};

using Model = std::vector<ModelPart>;

// A humanoid in `pose` at normalised time `t` (0..1 of the pose's cycle).
Model humanoid(std::string_view pose, float t);

// The static models by name: "rifle", "rifle_long", "pistol", "bullet", "shell", "car", "van",
// "bike", "helicopter" (rotor angle from `t`), "dog", "building", "lamp", "bench", "barrel",
// "wall", "tree", and the rifle in parts: "rifle_body", "rifle_scope", "rifle_muzzle",
// "rifle_magazine", "rifle_ammo" in `variant` 0 to 3. Empty for an unknown name.
Model named_model(std::string_view name, float t = 0, int variant = 0);

// Every pose name the humanoid knows.
const std::vector<std::string>& humanoid_poses();

} // namespace veltrane::desktop
