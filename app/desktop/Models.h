#pragma once
// Procedural models built from primitives: the humanoid (posed by name), the rifle, vehicles,
// the dog, buildings and street furniture. Each part names the colour slot it takes, so data
// can dress a character ("jacket", "shirt", "trousers", "skin", "hair", "shoes").
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::desktop {

// Disc: a flat unit disc facing +Y (ground shadows).
enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Disc };
inline constexpr int primitive_count = 6;

// Surface ids the mesh shader knows; 0 to 11 are MeshRenderer's materials in their order.
enum class Surface : int {
    Plain = 0,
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
    Roof,
    Skin,    // people's faces and hands: soft, a little warm in the shade
    Cloth,   // a faint weave
    Glow,    // lamps and lit things, bright at night
    Distant, // the skyline far off: lit windows at night only
};

struct ModelPart {
    Primitive mesh;
    Mat4 local;       // relative to the model's root
    std::string slot; // colour slot; empty: `colour` is fixed
    Color colour;
    Surface surface = Surface::Plain;
};

using Model = std::vector<ModelPart>;

// What a person has in hand. `AsPosed`: no weapon of their own (the gallery), so the model holds
// the rifle or pistol its pose names. Otherwise a pose that holds a weapon is taken with the one
// carried (a rifleman told to fire a pistol shoulders his rifle, and the other way about), the
// weapon itself is drawn by its owner at `held_weapon`, and someone with nothing in hand keeps the
// arms of standing idle.
enum class Carried { AsPosed, Nothing, Rifle, Pistol };

// How one person is dressed beyond the palette's colours.
struct HumanoidStyle {
    int hair = 0;         // 0 short, 1 long, 2 shaved, 3 curly
    bool cap = false;     // the palette has a "cap"
    bool dress = false;   // the palette has a "dress": a skirt to the knees instead of trousers
    bool close_up = true; // face, ears, fingers and shoe toes; left out far away
    Carried carried = Carried::AsPosed;
};

// A humanoid in `pose` at normalised time `t` (0..1 of the pose's cycle); during a transition
// mixed with `from_pose` at `from_t`, `weight` being the share of `pose`.
Model humanoid(std::string_view pose, float t, const HumanoidStyle& style = {},
               std::string_view from_pose = {}, float from_t = 0, float weight = 1);

// Where a humanoid posed as `humanoid` would be holds the weapon it carries, in the model's space:
// the rifle's butt in the shoulder or the pistol's grip in the right hand, muzzle forward. Empty
// when the pose holds none or the person carries nothing.
std::optional<Mat4> held_weapon(std::string_view pose, float t, const HumanoidStyle& style,
                                std::string_view from_pose = {}, float from_t = 0,
                                float weight = 1);

// The static models by name: "rifle", "rifle_long", "pistol", "bullet", "shell", "car", "van",
// "bike", "helicopter" (rotor angle from `t`), "dog", "building", "lamp", "bench", "barrel",
// "wall", "tree", and the rifle in parts: "rifle_body", "rifle_scope", "rifle_muzzle",
// "rifle_magazine", "rifle_ammo" in `variant` 0 to 3 (the body in the seven rifles' styles, 0 to
// 6). Empty for an unknown name.
Model named_model(std::string_view name, float t = 0, int variant = 0);

// How the held rifle moves through its work, in the rifle body's space: the kick of a shot, the
// bolt worked by the right hand, the magazine changed by it. Identity matrices at rest.
struct RifleMotion {
    Mat4 rifle{1.0f};        // the whole rifle with both hands (kick, the tilt of a reload)
    Mat4 bolt{1.0f};         // the bolt and its handle, from their place closed
    Mat4 right_hand{1.0f};   // the trigger hand, from its place on the grip
    Mat4 magazine{1.0f};     // the magazine in use, from its place in the well
    Mat4 old_magazine{1.0f}; // the emptied one, falling away during a reload
    bool old_magazine_shown = false;
};

// The motion for the rifle animator's pose ("rifle_shoot", "rifle_bolt", "rifle_reload"; any other
// pose is at rest) at time `t`, 0 to 1 of that state.
RifleMotion rifle_motion(std::string_view pose, float t);

// The gloved hands for a motion: the left hand stays under the forend, the right one goes where
// the motion takes it and its sleeve follows.
Model held_hands(const RifleMotion& motion);

// Every pose name the humanoid knows.
const std::vector<std::string>& humanoid_poses();

} // namespace veltrane::desktop
