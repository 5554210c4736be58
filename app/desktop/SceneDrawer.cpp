/*
 * Turns the active scene, the interface tree and the notices and adverts into one DrawList for a
 * frame. Gathering runs in a fixed order: camera views, then interface, then overlays. The active
 * components are collected once and replayed for each camera, where models are posed from their
 * animator and spread into primitives, while effects and billboards become see-through shapes
 * worked out from progress or the clock. A weapon and the body holding it go through the same pose
 * and carried-weapon helpers, so hands and gun agree. Interface, markers and overlays append to
 * one shared list whose order is the drawing order, so moving an append changes what covers what.
 */
#include "app/desktop/SceneDrawer.h"

#include "app/desktop/Atmosphere.h"
#include "app/desktop/Models.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Notices.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/platform/Share.h"
#include "engine/render/Billboard.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ExplosionEffect.h"
#include "engine/render/FireEffect.h"
#include "engine/render/ImpactEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MuzzleFlash.h"
#include "engine/render/SmokeEffect.h"
#include "engine/render/WindStreaks.h"
#include "engine/services/Ads.h"
#include "engine/services/TargetIndicators.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace veltrane::desktop {
namespace {

// The return after the switch catches a value outside the listed shapes, which is drawn as a cube.
Primitive primitive_of(PrimitiveShape s) {
    switch (s) {
    case PrimitiveShape::Cube:
        return Primitive::Cube;
    case PrimitiveShape::Sphere:
        return Primitive::Sphere;
    case PrimitiveShape::Capsule:
        return Primitive::Capsule;
    case PrimitiveShape::Cylinder:
        return Primitive::Cylinder;
    case PrimitiveShape::Plane:
        return Primitive::Plane;
    }
    return Primitive::Cube;
}

// The palette colour for a model part's slot, else the part's own colour.
Color part_colour(const MeshRenderer& r, const ModelPart& part) {
    // The first palette entry with the slot's name wins. A part with no slot, or whose slot the
    // palette lacks, keeps the colour the model was built with.
    if (!part.slot.empty())
        for (const NamedColor& c : r.colors)
            if (c.name == part.slot) return c.color;
    return part.colour;
}

struct Drawable {
    SceneObject* object;
    int layer;
};

// Soft shadows on the ground under characters, vehicles and props: a few stacked discs, each
// faint, wider ones fainter, so the edge fades.
void add_blob_shadow(const MeshRenderer& r, std::vector<MeshItem>& out) {
    // x is half the width and y half the length along the way the object faces, so a car's 1.2 by
    // 2.4 gives a shadow 2.4 m wide and 4.8 m long.
    Vec2 radius;
    switch (r.model) {
    case ModelKind::Humanoid:
        radius = {0.45f, 0.45f};
        break;
    case ModelKind::Dog:
        radius = {0.35f, 0.6f};
        break;
    case ModelKind::Barrel:
        radius = {0.45f, 0.45f};
        break;
    case ModelKind::Tree:
        radius = {1.6f, 1.6f};
        break;
    case ModelKind::Bike:
        radius = {0.4f, 1.1f};
        break;
    case ModelKind::Car:
        radius = {1.2f, 2.4f};
        break;
    case ModelKind::Van:
        radius = {1.2f, 2.7f};
        break;
    default:
        return; // flying or too small to matter
    }
    const Transform& t = r.object().transform();
    // Lifted 3 cm so the discs don't lie in the same plane as ground at the object's own height,
    // where the two would flicker.
    Vec3 at = t.position() + Vec3(0, 0.03f, 0);
    Vec3 f = t.forward();
    // Only the heading is taken from the object, so a leaning one still has a flat shadow. Facing
    // +Z gives 0 and facing +X gives 90 degrees.
    float yaw = std::atan2(f.x, f.z);
    Mat4 base = glm::rotate(glm::translate(Mat4(1.0f), at), yaw, Vec3(0, 1, 0));
    // The three discs have the same opacity, and the fade comes from their overlap: with ordinary
    // blending 0.16 at the rim, about 0.29 where two lie and 0.41 in the middle.
    for (float k : {1.0f, 0.8f, 0.6f}) {
        MeshItem disc{Primitive::Disc,
                      glm::scale(base, Vec3(2 * radius.x * k, 1, 2 * radius.y * k)),
                      {0, 0, 0, 0.16f},
                      false,
                      true};
        disc.blob = true;
        out.push_back(disc);
    }
}

// Tells whether the palette names a slot at all, whatever its colour. This is how a person gets a
// cap or a dress: by having a colour for it.
bool has_slot(const MeshRenderer& r, std::string_view slot) {
    for (const NamedColor& c : r.colors)
        if (c.name == slot) return true;
    return false;
}

// What a camera sees of the world: enough to leave out what lies wholly outside its view and to
// draw far people with fewer parts.
struct Sight {
    // World space to clip space; in_sight takes its planes from this.
    Mat4 view_projection{1.0f};
    Vec3 eye{0, 0, 0};
    // Divide by the distance for the size elsewhere: with 600, a metre seen from 10 m away covers
    // 60 pixels.
    float pixels_per_metre_at_1m = 600; // on-screen size of a metre one metre away
};

// False for a sphere wholly outside the view (with room for the shadow it casts into it).
bool in_sight(const Sight& sight, Vec3 centre, float radius) {
    // glm stores columns first, so m[3][0] is column 3, row 0, and a row has to be collected
    // across the four columns.
    const Mat4& m = sight.view_projection;
    // The clip planes from the matrix's rows.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Left, right, bottom and top, with their normals pointing inwards. Near and far are not
    // tested, so distance alone doesn't drop anything here.
    const Vec4 planes[4] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1};
    for (const Vec4& p : planes) {
        const float len = glm::length(Vec3(p));
        // A plane without a usable normal can't be measured against; skipping it avoids a division
        // by zero and errs towards drawing.
        if (len < 1e-6f) continue;
        // The signed distance to the plane, negative outside. With a radius of 8, a centre 7 m
        // outside is kept and one 9 m outside is dropped.
        if ((glm::dot(Vec3(p), centre) + p.w) / len < -radius) return false;
    }
    return true;
}

bool is_weapon(const MeshRenderer& r) {
    return r.model == ModelKind::Rifle || r.model == ModelKind::Pistol;
}

// What a person has in hand: the rifle or pistol among their children that is shown (a rifle
// first); nothing while those they have are put away; and someone without any of their own (the
// gallery's poses) holds whatever the pose holds.
Carried carried_by(const SceneObject& person) {
    // `armed` notes that a weapon exists even if it is hidden, which separates hands that are
    // empty now from a person who never had a weapon. Only direct children count.
    bool armed = false, pistol = false;
    for (const auto& child : person.children()) {
        const MeshRenderer* weapon = child->get_component<MeshRenderer>();
        if (!weapon || !is_weapon(*weapon)) continue;
        armed = true;
        if (!child->active_in_hierarchy() || !weapon->enabled()) continue;
        // A shown rifle settles it at once, while a pistol has to wait for the end of the loop
        // because a rifle may still follow among the children.
        if (weapon->model == ModelKind::Rifle) return Carried::Rifle;
        pistol = true;
    }
    // A person whose one rifle is switched off gets Nothing and stands with idle arms; one without
    // weapon children gets AsPosed and the model supplies the weapon.
    return pistol ? Carried::Pistol : armed ? Carried::Nothing : Carried::AsPosed;
}

// The pose a person's animator has them in, with the move it blends from.
struct PersonPose {
    std::string pose;
    float t = 0;
    AnimatorBlend blend;
};

PersonPose pose_of(const SceneObject& person) {
    // Both the body and the weapon in its hands are placed from this result, so a change here
    // moves them together.
    const Animator* a = person.get_component_in_parent<Animator>();
    PersonPose p{a ? a->current_pose() : std::string(), static_cast<float>(Time::time), {}};
    if (a) {
        const AnimatorStateInfo info = a->current_state_info();
        // A state that doesn't loop is held at 1 once it has run out, however long ago that was; a
        // looping one keeps counting and is wrapped below.
        p.t = info.loop || info.name.empty() ? a->normalized_time()
                                             : std::min(a->normalized_time(), 1.0f);
        p.blend = a->blend();
    }
    // A state that has ended holds its last pose (the fall stays down).
    if (p.t < 1.0f || (a && a->current_state_info().loop)) p.t -= std::floor(p.t);
    // Someone with no animator, or whose animator names no pose, stands idle.
    if (p.pose.empty()) p.pose = "idle";
    return p;
}

// A weapon a person holds in their pose is drawn in their hands, with what hangs from it (the
// muzzle flash), wherever the weapon object itself was put: the move from there to the hands.
std::optional<Mat4> into_hands(const SceneObject& o) {
    // Climbs from the object itself to the nearest weapon above it, so a muzzle flash hung below a
    // rifle gets the same move as the rifle. Empty means the object is drawn where it stands.
    for (const SceneObject* w = &o; w; w = w->parent()) {
        const MeshRenderer* weapon = w->get_component<MeshRenderer>();
        if (!weapon || !is_weapon(*weapon)) continue;
        const SceneObject* person = w->parent();
        const MeshRenderer* body = person ? person->get_component<MeshRenderer>() : nullptr;
        // The weapon must be a direct child of a person who is being drawn; one lying in the world
        // or hanging from something else stays put.
        if (!body || body->model != ModelKind::Humanoid || !body->enabled()) return std::nullopt;
        HumanoidStyle style;
        style.carried = carried_by(*person);
        // With both a rifle and a pistol shown, carried_by picks the rifle, so the pistol fails
        // this test and stays at its own place instead of sharing the hands.
        const bool this_one =
            style.carried == (weapon->model == ModelKind::Rifle ? Carried::Rifle : Carried::Pistol);
        if (!this_one) return std::nullopt;
        const PersonPose p = pose_of(*person);
        const std::optional<Mat4> hold =
            held_weapon(p.pose, p.t, style, p.blend.from_pose, p.blend.from_time, p.blend.weight);
        if (!hold) return std::nullopt;
        // Read from the right: out of the weapon's own space, into the hold in the person's space,
        // then out to the world. Applied to the weapon this cancels its own placing; applied to a
        // child it keeps the child's offset from the weapon. The weapon's matrix must be
        // invertible, so no axis may be scaled to zero.
        return person->transform().local_to_world() * *hold *
               glm::inverse(w->transform().local_to_world());
    }
    return std::nullopt;
}

// A part of the first-person rifle and where its animator has it in the rifle's work.
struct HeldRifle {
    Mat4 root; // the rifle's own object, which the motion is relative to
    RifleMotion motion;
};

// Empty for models that are not part of the first-person rifle, and for those without an animator
// in a rifle pose; add_renderer then draws them unmoved.
std::optional<HeldRifle> held_rifle(const MeshRenderer& r) {
    switch (r.model) {
    case ModelKind::RifleBody:
    case ModelKind::RifleScope:
    case ModelKind::RifleMuzzle:
    case ModelKind::RifleMagazine:
    case ModelKind::RifleAmmo:
    case ModelKind::Hands:
        break;
    default:
        return std::nullopt;
    }
    const Animator* a = r.object().get_component_in_parent<Animator>();
    if (!a) return std::nullopt;
    const std::string& pose = a->current_pose();
    // A test for the start of the name: rfind searching from position 0 can match only there.
    if (pose.rfind("rifle_", 0) != 0) return std::nullopt;
    // Time is held at 1 so that a finished shot or reload rests at its end instead of running past
    // the range rifle_motion takes.
    return HeldRifle{a->object().transform().local_to_world(),
                     rifle_motion(pose, std::min(a->normalized_time(), 1.0f))};
}

// Appends what one renderer shows to a camera's list. It runs again for each camera, since both
// the sight test and the detail of people depend on the viewer.
void add_renderer(const MeshRenderer& r, const Sight& sight, std::vector<MeshItem>& out) {
    Mat4 world = r.object().transform().local_to_world();
    // Done before the sight test, so that a held weapon is judged by where it is drawn and not by
    // where its object was put.
    if (is_weapon(r))
        if (const std::optional<Mat4> to_hands = into_hands(r.object())) world = *to_hands * world;
    // The test takes a sphere of 8 m round the origin. Single primitives, buildings and walls skip
    // it, as they can reach further than that and would vanish while still partly in view. Leaving
    // here also leaves out the ground shadow and the bullet's trail.
    if (r.model != ModelKind::None && r.model != ModelKind::Building &&
        r.model != ModelKind::Wall && !in_sight(sight, Vec3(world[3]), 8.0f))
        return;
    if (r.model == ModelKind::None) {
        MeshItem item{primitive_of(r.primitive), world, r.color, r.cast_shadows};
        // The number carries over unchanged, so the materials must keep the same order as the
        // first twelve surfaces.
        item.surface = static_cast<Surface>(static_cast<int>(r.material));
        out.push_back(item);
        return;
    }
    Model model;
    if (r.model == ModelKind::Humanoid) {
        const PersonPose p = pose_of(r.object());
        // Filled by position: hair, cap, dress. The variant is the hair style, and one out of
        // range takes the nearest, so 7 draws as 3.
        HumanoidStyle style{std::clamp(r.variant, 0, 3), has_slot(r, "cap"), has_slot(r, "dress")};
        style.carried = carried_by(r.object());
        // The face, fingers and such only where a person stands tall enough on screen to show them.
        const float distance = std::max(0.1f, glm::length(Vec3(world[3]) - sight.eye));
        // Takes a person as 1.8 m tall and wants more than 160 pixels of them. At 935 pixels per
        // metre that holds within about 10.5 m; a scope with a narrow field raises the figure and
        // brings the detail out much further away.
        style.close_up = 1.8f * sight.pixels_per_metre_at_1m / distance > 160.0f;
        model = humanoid(p.pose, p.t, style, p.blend.from_pose, p.blend.from_time, p.blend.weight);
    } else {
        // Rifle bodies come in the seven rifles' styles, the other parts in four levels.
        const int most = r.model == ModelKind::RifleBody ? 6 : 3;
        model = named_model(model_name(r.model), static_cast<float>(Time::time),
                            std::clamp(r.variant, 0, most));
        if (const std::optional<HeldRifle> held = held_rifle(r)) {
            const RifleMotion& motion = held->motion;
            // The motion is given in the space of the rifle's root object, so the part is taken
            // into that space, moved and brought back. At rest the product leaves `world` as it
            // was.
            world = held->root * motion.rifle * glm::inverse(held->root) * world;
            // The hands' own motion is built into this model, while the kick of the whole rifle
            // reaches them through `world`.
            if (r.model == ModelKind::Hands) model = held_hands(motion);
            // The motion goes on the left, so it acts in the body's space after the part has been
            // put in place. The bolt is known by its slot name alone, so a bolt part under another
            // name would stay still.
            if (r.model == ModelKind::RifleBody)
                for (ModelPart& part : model)
                    if (part.slot == "bolt") part.local = motion.bolt * part.local;
            if (r.model == ModelKind::RifleMagazine) {
                // The count is taken before anything is appended, so the copies are not copied
                // again. A magazine of three parts becomes six: the first three are the new one,
                // the last three the old.
                const size_t count = model.size();
                for (size_t i = 0; i < count && motion.old_magazine_shown; ++i) {
                    // The old magazine is copied before the loop below moves the new one; the
                    // other way round it would carry both motions.
                    ModelPart old = model[i];
                    old.local = motion.old_magazine * old.local;
                    model.push_back(old);
                }
                for (size_t i = 0; i < count; ++i)
                    model[i].local = motion.magazine * model[i].local;
            }
        }
    }
    // A material named on a whole model dresses its plain parts.
    const Surface named = static_cast<Surface>(static_cast<int>(r.material));
    for (const ModelPart& part : model) {
        MeshItem item{part.mesh, world * part.local, part_colour(r, part), r.cast_shadows};
        // A part with a surface of its own keeps it; the renderer's material reaches only those
        // left Plain.
        item.surface = part.surface == Surface::Plain ? named : part.surface;
        out.push_back(item);
    }
    if (r.model == ModelKind::Bullet) {
        // The bullet's trail: a thin streak of disturbed air behind it, fading back.
        const Vec3 fwd = r.object().transform().forward();
        const Vec3 tip = Vec3(world[3]);
        for (int k = 0; k < 3; ++k) {
            const float len = 0.6f + 0.6f * static_cast<float>(k);
            // Moved back by half its length so that the front end stays at the bullet. The quarter
            // turn about X lays the capsule, which stands along Y, along the line of flight.
            Mat4 streak = glm::translate(Mat4(1.0f), tip - fwd * (len * 0.5f)) *
                          glm::mat4_cast(r.object().transform().rotation()) *
                          glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
            MeshItem trail{
                Primitive::Capsule,
                glm::scale(streak, Vec3(0.012f + 0.01f * static_cast<float>(k), len * 0.5f,
                                        0.012f + 0.01f * static_cast<float>(k))),
                {0.85f, 0.88f, 0.95f, 0.22f - 0.06f * static_cast<float>(k)},
                false,
                true};
            out.push_back(trail);
        }
    }
    // Switching off a renderer's shadows takes away its ground discs too. They are placed from the
    // object's own transform.
    if (r.cast_shadows) add_blob_shadow(r, out);
}

// The scale is applied first and the move last, so the size doesn't shift the position.
Mat4 scaled_at(Vec3 position, float size) {
    return glm::scale(glm::translate(Mat4(1.0f), position), Vec3(size));
}

// A fixed spread of directions, the same every run.
Vec3 spread(int i, float up) {
    // Turning by the golden angle at each step keeps neighbouring indices far apart, so even the
    // first four or five directions look scattered.
    const float a = static_cast<float>(i) * 2.39996f; // the golden angle
    // Heights step evenly down for indices 0 to 11, from 0.96 to -0.92. Beyond that y drops below
    // -1, and the max on the next line keeps the root from a negative number.
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 12.0f;
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    // The height is flattened to 0.6 and then raised by `up`: with 0.5 the lowest of the twelve
    // points only just below level.
    return glm::normalize(Vec3(std::cos(a) * r, y * 0.6f + up, std::sin(a) * r));
}

// Builds an effect afresh from its progress, its size and fixed per-index directions, with no
// state of its own, so two cameras in one frame see the same burst. The lengths scale almost
// throughout with `s`. An effect type not listed draws nothing.
void add_effect(const Effect& e, std::vector<MeshItem>& out) {
    if (!e.is_playing()) return;
    const Vec3 at = e.object().transform().position();
    const float p = e.progress();
    const float s = e.size;
    Color c = e.color;
    auto item = [&](Primitive m, Mat4 world, Color colour) {
        out.push_back({m, world, colour, false, true});
    };
    // Like `item`, but marked additive: it adds its light to what is behind it, as flame does,
    // where `item` covers it.
    auto glow = [&](Primitive m, Mat4 world, Color colour) {
        MeshItem g{m, world, colour, false, true};
        g.additive = true;
        out.push_back(g);
    };
    if (dynamic_cast<const MuzzleFlash*>(&e)) {
        // A white-hot core, a star of petals and a jet along the bore, gone in a few frames;
        // then grey smoke drifting up from the muzzle.
        Mat4 base =
            glm::translate(Mat4(1.0f), at) * glm::mat4_cast(e.object().transform().rotation());
        if (const std::optional<Mat4> to_hands = into_hands(e.object())) {
            // Without the weapon's scale: the flash keeps its own size.
            const Mat4 moved = *to_hands * base;
            base = glm::translate(Mat4(1.0f), Vec3(moved[3])) *
                   Mat4(glm::mat3(glm::normalize(Vec3(moved[0])), glm::normalize(Vec3(moved[1])),
                                  glm::normalize(Vec3(moved[2]))));
        }
        // The flash takes the first 40 per cent of the effect: at progress 0.2 it is at 0.5, at
        // 0.4 it is 0 and only the smoke goes on.
        const float flash = std::max(0.0f, 1.0f - p * 2.5f);
        if (flash > 0) {
            const float k = s * (0.6f + 0.4f * flash);
            glow(Primitive::Sphere, glm::scale(base, Vec3(k * 0.35f)), {1, 0.95f, 0.8f, flash});
            // The jet's centre sits 0.45 k forward, half of its 0.9 k length, so it starts at the
            // muzzle and does not reach back into the barrel.
            glow(Primitive::Sphere,
                 glm::scale(glm::translate(base, Vec3(0, 0, k * 0.45f)),
                            Vec3(k * 0.22f, k * 0.22f, k * 0.9f)),
                 {1, 0.75f, 0.35f, 0.8f * flash});
            for (int i = 0; i < 4; ++i) {
                // Turned about the bore by 45, 135, 225 and 315 degrees, the petals form a
                // diagonal cross.
                Mat4 petal = glm::rotate(base, glm::radians(45.0f + 90.0f * static_cast<float>(i)),
                                         Vec3(0, 0, 1));
                petal = glm::translate(petal, Vec3(0, k * 0.3f, k * 0.15f));
                glow(Primitive::Sphere, glm::scale(petal, Vec3(k * 0.09f, k * 0.5f, k * 0.09f)),
                     {1, 0.7f, 0.3f, 0.7f * flash});
            }
        }
        for (int i = 0; i < 4; ++i) {
            // The puffs leave one after another: the first at progress 0, the fourth at about
            // 0.18. The factor 1.3 lets even the last fade out, at about 0.95, before the effect
            // ends.
            const float q = std::clamp(p * 1.3f - static_cast<float>(i) * 0.08f, 0.0f, 1.0f);
            if (q <= 0) continue;
            // The rise is along the world's up whichever way the gun points, while the push
            // follows the bore. The square root makes that push fast at first: a quarter of the
            // way through, half the distance is done.
            Vec3 drift = Vec3(0, q * s * 0.8f, 0) + spread(i, 0.3f) * (q * s * 0.3f) +
                         Vec3(base[2]) * (s * 0.5f * std::sqrt(q));
            item(Primitive::Sphere, scaled_at(Vec3(base[3]) + drift, s * (0.25f + 0.9f * q)),
                 {0.55f, 0.55f, 0.55f, 0.35f * (1 - q)});
        }
    } else if (dynamic_cast<const BloodEffect*>(&e)) {
        // Droplets thrown out and falling, over a mist that spreads and thins.
        for (int i = 0; i < 12; ++i) {
            // The remainder gives three speeds, 0.5, 0.7 and 0.9 times the size, so the droplets
            // don't fly out as one shell.
            Vec3 d = spread(i, 0.4f) * (s * (0.5f + 0.4f * static_cast<float>(i % 3) / 2.0f));
            // A throw at constant speed less a fall growing with the square of progress. Both
            // scale with `s`, so a larger effect traces the same arc, only bigger.
            Vec3 where = at + d * p - Vec3(0, 2.5f * s * p * p, 0);
            item(Primitive::Sphere,
                 scaled_at(where, s * (0.05f + 0.03f * static_cast<float>(i % 4)) * (1 - 0.4f * p)),
                 {c.r * 0.8f, c.g * 0.5f, c.b * 0.5f, c.a * (1 - p * p)});
        }
        item(Primitive::Sphere, scaled_at(at, s * (0.2f + 0.6f * p)),
             {c.r, c.g * 0.6f, c.b * 0.6f, 0.35f * c.a * (1 - p)});
    } else if (const auto* hit = dynamic_cast<const ImpactEffect*>(&e)) {
        // Off the struck surface: a puff of dust that billows out and settles, chips thrown
        // and falling, and on metal a burst of sparks gone in a tenth of the time.
        const Vec3 out_dir = e.object().transform().forward();
        for (int i = 0; i < 5; ++i) {
            // Five puffs, staggered: the last starts at progress 0.14 and has faded by 0.86, so
            // none is cut off when the effect ends.
            const float q = std::clamp(p * 1.4f - static_cast<float>(i) * 0.05f, 0.0f, 1.0f);
            if (q <= 0) continue;
            const Vec3 where = at +
                               (out_dir * 0.6f + spread(i, 0.2f) * 0.35f) * (s * std::sqrt(q)) +
                               Vec3(0, -0.15f * s * q * q, 0);
            item(Primitive::Sphere, scaled_at(where, s * (0.18f + 0.55f * q)),
                 {c.r, c.g, c.b, 0.5f * (1 - q)});
        }
        for (int i = 0; i < 8; ++i) {
            // Starting three further along the spread sends the chips other ways than the dust
            // puffs. The 0.8 keeps the sum from cancelling to zero, which could not be normalised.
            const Vec3 d = glm::normalize(out_dir + spread(i + 3, 0.3f) * 0.8f);
            const Vec3 where = at + d * (s * 1.6f * p) - Vec3(0, 3.0f * s * p * p, 0);
            item(Primitive::Cube, glm::scale(glm::translate(Mat4(1.0f), where), Vec3(s * 0.035f)),
                 {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1 - p});
        }
        // Falls from 1 to 0 over the first fifth of the effect: at progress 0.1 the sparks are at
        // half brightness.
        const float burst = std::max(0.0f, 1 - p * 5);
        if (hit->sparks && burst > 0)
            for (int i = 0; i < 10; ++i) {
                const Vec3 d = glm::normalize(out_dir + spread(i, 0.1f));
                const Vec3 mid = at + d * (s * (0.25f + 0.9f * (1 - burst)));
                // The streak's long axis is turned along its flight. A direction almost straight
                // up or down can't use up as its reference, since the two would be nearly
                // parallel, so beyond 0.95 the Z axis stands in.
                const Mat4 streak = glm::translate(Mat4(1.0f), mid) *
                                    glm::mat4_cast(quat_look_rotation(
                                        d, std::abs(d.y) > 0.95f ? Vec3(0, 0, 1) : vec3_up));
                glow(Primitive::Cube, glm::scale(streak, Vec3(0.012f, 0.012f, s * 0.3f)),
                     {1, 0.85f, 0.45f, burst});
            }
    } else if (dynamic_cast<const ExplosionEffect*>(&e)) {
        // A fireball that swells and cools, flying debris, then a dark cloud rolling up.
        const float heat = std::max(0.0f, 1 - p * 1.6f);
        if (heat > 0) {
            glow(Primitive::Sphere, scaled_at(at, s * (0.4f + 0.8f * p)),
                 {1, 0.55f + 0.35f * heat, 0.15f, heat});
            glow(Primitive::Sphere, scaled_at(at, s * (0.2f + 0.5f * p)), {1, 0.95f, 0.7f, heat});
        }
        for (int i = 0; i < 10; ++i) {
            Vec3 where = at + spread(i, 0.5f) * (s * 1.4f * p) - Vec3(0, 1.5f * s * p * p, 0);
            item(Primitive::Cube, glm::scale(glm::translate(Mat4(1.0f), where), Vec3(s * 0.06f)),
                 {0.15f, 0.13f, 0.12f, 1 - p});
        }
        // The three clouds start together and draw apart to 0.3, 0.8 and 1.3 times the size above
        // the blast. Their opacity builds up over the first quarter, so they don't darken the
        // fireball at its brightest.
        for (int i = 0; i < 3; ++i)
            item(Primitive::Sphere,
                 scaled_at(at + Vec3(0, s * (0.3f + 0.5f * static_cast<float>(i)) * p, 0),
                           s * (0.3f + 0.8f * p)),
                 {0.2f, 0.18f, 0.17f, 0.55f * (1 - p) * std::min(1.0f, p * 4)});
    } else if (dynamic_cast<const FireEffect*>(&e)) {
        // Driven by the clock and not by progress, so the fire burns on evenly for as long as it
        // plays.
        float t = static_cast<float>(Time::time);
        for (int i = 0; i < 7; ++i) {
            // The offset of 0.143 is about a seventh, which spreads the seven flames evenly over
            // the cycle; each lives about 0.6 s and starts again at the bottom.
            float phase = std::fmod(t * 1.7f + static_cast<float>(i) * 0.143f, 1.0f);
            // The sideways offset shrinks as a flame rises, drawing the fire to a point. Its size
            // reaches zero at the top, which hides the jump back to the base.
            Vec3 o(std::sin(static_cast<float>(i) * 2.1f) * s * 0.2f * (1 - phase), phase * s,
                   std::cos(static_cast<float>(i) * 1.3f) * s * 0.2f * (1 - phase));
            glow(Primitive::Sphere,
                 glm::scale(
                     glm::translate(Mat4(1.0f), at + o),
                     Vec3(s * 0.4f * (1 - phase), s * 0.55f * (1 - phase), s * 0.4f * (1 - phase))),
                 {1, 0.35f + 0.5f * (1 - phase), 0.08f, 0.75f * (1 - phase * 0.5f)});
        }
        item(Primitive::Sphere, scaled_at(at + Vec3(0, s * 1.4f, 0), s * 0.6f),
             {0.2f, 0.2f, 0.2f, 0.25f});
    } else if (dynamic_cast<const SmokeEffect*>(&e)) {
        float t = static_cast<float>(Time::time);
        for (int i = 0; i < 6; ++i) {
            // Six puffs a sixth of a cycle apart, each rising for 2.5 s. Their opacity is zero at
            // the top, so the return to the bottom isn't seen.
            float phase = std::fmod(t * 0.4f + static_cast<float>(i) / 6.0f, 1.0f);
            item(Primitive::Sphere,
                 scaled_at(at + Vec3(0.3f * std::sin(static_cast<float>(i)), phase * s * 3, 0),
                           s * (0.4f + phase)),
                 {c.r, c.g, c.b, 0.45f * (1 - phase)});
        }
    } else if (dynamic_cast<const WindStreaks*>(&e)) {
        float t = static_cast<float>(Time::time);
        Mat4 base =
            glm::translate(Mat4(1.0f), at) * glm::mat4_cast(e.object().transform().rotation());
        for (int i = 0; i < 8; ++i) {
            float phase = std::fmod(t * 1.5f + static_cast<float>(i) * 0.37f, 1.0f);
            // Four columns by two rows, each streak sliding along the object's own Z. Index 5 is
            // column 1 of the upper row: -0.15 s across and 0.15 s up.
            Vec3 o((static_cast<float>(i % 4) - 1.5f) * s * 0.3f,
                   (static_cast<float>(i / 4) - 0.5f) * s * 0.3f, (phase - 0.5f) * s * 2);
            // The sine is zero at both ends of the slide, so a streak fades in and out and its
            // jump back to the start doesn't show.
            item(Primitive::Cube, glm::scale(glm::translate(base, o), Vec3(0.01f, 0.01f, s * 0.4f)),
                 {1, 1, 1, 0.35f * std::sin(phase * 3.14159f)});
        }
    }
}

void add_billboard(const Billboard& b, const Camera& cam, std::vector<MeshItem>& out) {
    // Taking the camera's rotation keeps the shape flat to the screen, so a billboard has to be
    // built separately for each view.
    Vec3 at = b.object().transform().position();
    Quat facing = cam.transform().rotation();
    float spin = b.spin_degrees_per_second * static_cast<float>(Time::time);
    // The extra 45 degrees stands the square on its corner, so it shows as a diamond even without
    // any spin.
    Mat4 world = glm::translate(Mat4(1.0f), at) * glm::mat4_cast(facing) *
                 glm::rotate(Mat4(1.0f), glm::radians(spin + 45.0f), Vec3(0, 0, 1));
    // Dividing by the root of two makes the diagonal, not the side, equal to the size: a size of 1
    // gives a side of 0.71 and a diamond 1 across.
    float k = b.size / 1.4142f;
    Primitive shape = b.sprite == "circle" ? Primitive::Sphere : Primitive::Cube;
    out.push_back({shape, glm::scale(world, Vec3(k, k, 0.01f)), b.color, false, true});
}

} // namespace

DrawList SceneDrawer::gather(int width, int height) const {
    DrawList list;
    // The two calls after this one add to the same interface list, so the overlays must come last
    // to lie over the panels.
    gather_views(list, width, height);
    gather_interface(list, width, height);
    gather_overlays(list, width, height);
    return list;
}

void SceneDrawer::gather_views(DrawList& list, int, int height) const {
    Scene* scene = Runtime::active_scene();
    // Without a scene there are no views, but the interface and overlays are still gathered.
    if (!scene) return;
    std::vector<const MeshRenderer*> renderers;
    std::vector<const Effect*> effects;
    std::vector<const Billboard*> billboards;
    const Light* sun = nullptr;
    std::vector<const Light*> point_lights;
    // One walk serves all cameras; the layer test comes later, for each view. The pointers are
    // used only within this call.
    scene->visit([&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return false;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()))
                renderers.push_back(r);
            else if (auto* e = dynamic_cast<const Effect*>(c.get()))
                effects.push_back(e);
            else if (auto* b = dynamic_cast<const Billboard*>(c.get()))
                billboards.push_back(b);
            else if (auto* l = dynamic_cast<const Light*>(c.get())) {
                // The first enabled light that isn't a point light becomes the sun, and later ones
                // of that kind are ignored.
                if (l->light_type == LightType::Point)
                    point_lights.push_back(l);
                else if (!sun)
                    sun = l;
            }
        }
        return true;
    });
    // With no sun in the scene the air is that of a clear day, lit from above at a slant.
    const Atmosphere air =
        sun ? make_atmosphere(sun->preset, sun->transform().forward(), sun->color, sun->intensity)
            : make_atmosphere(SkyPreset::Clear, Vec3(-0.4f, -1.0f, 0.3f), Color{1, 0.97f, 0.9f, 1},
                              1);
    // Lamps: the scene's point lights always, the street lamps' bulbs after dark.
    std::vector<PointLamp> lamps;
    for (const Light* l : point_lights)
        lamps.push_back({l->transform().position(),
                         Vec3(l->color.r, l->color.g, l->color.b) * l->intensity,
                         std::max(0.1f, l->range)});
    // Street lamps join once night passes 0.2 and grow with it: at 0.5 a bulb has half its full
    // strength. Its place, 3.9 m up, is in the lamp's own space, so it follows a lamp that is
    // turned or moved.
    if (air.night > 0.2f)
        for (const MeshRenderer* r : renderers)
            if (r->model == ModelKind::Lamp)
                lamps.push_back({r->object().transform().transform_point(Vec3(0, 3.9f, 0)),
                                 Vec3(1.0f, 0.78f, 0.45f) * 1.6f * air.night, 14});
    for (Camera* cam : Camera::all_cameras()) {
        CameraView v;
        Sight sight;
        sight.view_projection = cam->projection_matrix() * cam->view_matrix();
        sight.eye = cam->transform().position();
        // Half the view's height in pixels over the tangent of half the field of view. A
        // full-height view of 1080 pixels at 60 degrees gives 540 / 0.577, about 935. The clamp
        // keeps the tangent away from zero and from the jump at 180 degrees.
        sight.pixels_per_metre_at_1m =
            0.5f * static_cast<float>(height) * std::max(0.0f, cam->rect.height) /
            std::tan(glm::radians(std::clamp(cam->field_of_view, 0.5f, 179.0f)) * 0.5f);
        v.eye = cam->transform().position();
        v.forward = cam->transform().forward();
        v.view = cam->view_matrix();
        v.projection = cam->projection_matrix();
        v.viewport = cam->rect;
        // Colour is cleared only for the sky or a plain background. With another setting the view
        // draws over the picture already there, and unless the setting is Nothing it still gets
        // fresh depth, so its objects aren't hidden by those of an earlier view.
        v.clear_colour =
            cam->clear_flags == ClearFlags::Skybox || cam->clear_flags == ClearFlags::SolidColor;
        v.clear_depth = cam->clear_flags != ClearFlags::Nothing;
        if (cam->clear_flags == ClearFlags::SolidColor) v.background = cam->background_color;
        // Fog is complete at the far plane or at 400 m, whichever is nearer, so things fade before
        // they are cut off. A far plane of 1000 gives fog from 80 to 400 m, one of 200 from 40 to
        // 200.
        v.fog_end = std::min(400.0f, cam->far_clip_plane);
        v.fog_start = v.fog_end * 0.2f;
        v.atmosphere = air;
        v.time = static_cast<float>(Time::time);
        v.far = cam->far_clip_plane;
        if (sun) {
            // The way the light travels, from the sun towards the ground.
            v.light_direction = sun->transform().forward();
            v.light_colour = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                              sun->color.b * sun->intensity, 1};
            // Outdoors: a camera that clears to the sky gets the generated one.
            v.sky = cam->clear_flags == ClearFlags::Skybox;
            v.sun_shadows = sun->shadows;
            v.lamps = lamps;
        }
        // A layer the camera doesn't draw is left out of this view alone. Solid models go in ahead
        // of the effects and billboards.
        for (const MeshRenderer* r : renderers)
            if (cam->draws_layer(r->object().layer)) add_renderer(*r, sight, v.meshes);
        for (const Effect* e : effects)
            if (cam->draws_layer(e->object().layer)) add_effect(*e, v.meshes);
        for (const Billboard* b : billboards)
            if (cam->draws_layer(b->object().layer)) add_billboard(*b, *cam, v.meshes);
        list.views.push_back(std::move(v));
    }
}

// A plain, mostly opaque image over the whole screen (a flash or a fade): what is drawn before it
// is hidden, so target markers go under it rather than float over a blank screen.
bool covers_screen(const UiElement& e, float width, float height) {
    const Image* img = e.object->get_component<Image>();
    // Only a plain colour counts, since a sprite may have holes to see through. A fade at 0.4
    // leaves the markers for later; at 0.6 they go under it.
    if (!img || !img->enabled() || !img->sprite.empty() || img->color.a < 0.5f) return false;
    const Rect r = ui::Screen::to_pixels(e.rect);
    // A pixel of slack on each side allows for rounding when the rectangle is scaled to the
    // screen.
    return r.x <= 1 && r.y <= 1 && r.x + r.width >= width - 1 && r.y + r.height >= height - 1;
}

void SceneDrawer::gather_markers(DrawList& list) const {
    const float k = 22 * ui::Screen::scale();
    // Colour-blind-safe markers read by shape: a ringed dot in view, an outlined arrow at the
    // edge, yellow on black (which no common colour blindness confuses with the ground).
    const bool shaped = PlayerSettings::current().colour_blind_markers;
    auto add = [&](Rect r, const char* sprite, Color colour, float rotation) {
        UiItem item;
        item.quad.rect = r;
        item.quad.sprite = sprite;
        item.quad.colour = colour;
        item.quad.rotation = rotation;
        list.ui.push_back(std::move(item));
    };
    const Color red{1, 0.25f, 0.2f, 0.9f}, yellow{1, 0.85f, 0.1f, 1}, black{0, 0, 0, 0.85f};
    for (const TargetMarker& m : TargetIndicators::markers()) {
        // Marker positions are used as pixels just as they come, without the conversion interface
        // rectangles go through.
        const Vec2 p = m.position;
        if (m.on_screen && shaped) {
            // The black goes in first and wider than the yellow, which leaves a dark edge showing:
            // at scale 1 the rings reach 22 and 18.7 pixels from the centre and the dot 6.6.
            add({p.x - k, p.y - k, 2 * k, 2 * k}, "ring", black, 0);
            add({p.x - k * 0.85f, p.y - k * 0.85f, 1.7f * k, 1.7f * k}, "ring", yellow, 0);
            add({p.x - k * 0.3f, p.y - k * 0.3f, 0.6f * k, 0.6f * k}, "circle", yellow, 0);
        } else if (m.on_screen) {
            add({p.x - k / 2, p.y - k / 2, k, k}, "diamond", red, 0);
        } else if (shaped) {
            // The larger black arrow shares centre and angle with the yellow one drawn over it, so
            // it shows as an outline.
            add({p.x - k * 1.2f, p.y - k * 1.2f, 2.4f * k, 2.4f * k}, "arrow_right", black,
                m.angle);
            add({p.x - k, p.y - k, 2 * k, 2 * k}, "arrow_right", yellow, m.angle);
        } else {
            add({p.x - k, p.y - k, 2 * k, 2 * k}, "arrow_right", red, m.angle);
        }
    }
}

void SceneDrawer::gather_interface(DrawList& list, int width, int height) const {
    const float scale = ui::Screen::scale();
    // The markers belong over the play view and its controls (the edge arrows must show on the
    // scope's black ring), but under canvases raised above it: the result and pause panels.
    bool markers_drawn = false;
    // The keyboard's focus: a frame around the button, drawn over it and its labels and under
    // whatever comes after them.
    const SceneObject* focus = KeyboardNavigation::focused();
    std::optional<Rect> focus_frame;
    auto draw_focus = [&] {
        // Copied out because the reset at the end empties the frame; that reset is what makes it
        // drawn once and not again after the loop.
        const Rect r = *focus_frame;
        const float gap = 5 * scale, t = 3 * scale;
        // The frame stands clear of the button by the gap plus its own thickness, 8 units a side:
        // a button of 100 by 40 gets one of 116 by 56 at scale 1.
        const float x0 = r.x - gap - t, y0 = r.y - gap - t, w = r.width + 2 * (gap + t),
                    h = r.height + 2 * (gap + t);
        const Color amber{0.96f, 0.72f, 0.2f, 1};
        for (const Rect side : {Rect{x0, y0, w, t}, Rect{x0, y0 + h - t, w, t}, Rect{x0, y0, t, h},
                                Rect{x0 + w - t, y0, t, h}}) {
            UiItem item;
            item.quad.rect = side;
            item.quad.colour = amber;
            list.ui.push_back(std::move(item));
        }
        focus_frame.reset();
    };
    // True for the focused object itself and for anything below it, such as the button's label.
    auto inside_focus = [&](const SceneObject* o) {
        for (; o; o = o->parent())
            if (o == focus) return true;
        return false;
    };
    for (const UiElement& e : UiTree::elements()) {
        // Checked before this element adds anything: the first element outside the button's
        // subtree puts the frame in place, over the labels and under itself. This relies on the
        // elements of a subtree coming one after another.
        if (focus_frame && !inside_focus(e.object)) draw_focus();
        if (e.object == focus) focus_frame = ui::Screen::to_pixels(e.rect);
        // Markers go in once, just before the first element that belongs to a raised canvas or
        // blanks the screen. That element and those after it then lie over them.
        if (!markers_drawn &&
            ((e.canvas && e.canvas->sorting_order > 0) ||
             covers_screen(e, static_cast<float>(width), static_cast<float>(height)))) {
            gather_markers(list);
            markers_drawn = true;
        }
        const Rect px = ui::Screen::to_pixels(e.rect);
        const Selectable* sel = e.object->get_component<Selectable>();
        // The tint of a button's state multiplies the image only; the text runs below keep their
        // own colours. Without a Selectable, white changes nothing.
        Color tint = sel ? sel->current_color() : Color{1, 1, 1, 1};
        if (const Image* img = e.object->get_component<Image>(); img && img->enabled()) {
            UiItem item;
            item.quad.rect = px;
            item.quad.colour = {img->color.r * tint.r, img->color.g * tint.g, img->color.b * tint.b,
                                img->color.a * tint.a};
            item.quad.sprite = img->sprite;
            item.quad.fill_amount = img->fill_amount;
            item.quad.screen = {0, 0, static_cast<float>(width), static_cast<float>(height)};
            switch (img->fill_method) {
            case FillMethod::Horizontal:
                // A full bar is passed as method 0, the whole image, and only a partly filled one
                // as 1 or 2. The radial method is passed as 3 even when full.
                item.quad.fill_method = img->fill_amount < 1 ? 1 : 0;
                break;
            case FillMethod::Vertical:
                item.quad.fill_method = img->fill_amount < 1 ? 2 : 0;
                break;
            case FillMethod::Radial360:
                item.quad.fill_method = 3;
                break;
            }
            item.quad.fill_origin_flip = img->fill_origin == 1;
            const float starts[] = {270, 0, 90, 180};
            // The start angle in degrees for each fill origin. The clamp keeps an origin outside 0
            // to 3 from reading past the table: 7 takes the last entry, 180.
            item.quad.radial_start = starts[std::clamp(img->fill_origin, 0, 3)];
            item.quad.clockwise = img->fill_clockwise;
            list.ui.push_back(std::move(item));
        }
        if (const Text* text = e.object->get_component<Text>(); text && text->enabled()) {
            UiItem item;
            item.is_text = true;
            item.text.rect = px;
            // Three factors multiply: a font size of 20 at screen scale 1.5 with the player's text
            // scale at 1.2 gives 36.
            item.text.size =
                static_cast<float>(text->font_size) * scale * PlayerSettings::current().text_scale;
            for (const TextRun& run : text->runs())
                item.text.runs.push_back({run.text, run.color});
            const int a = static_cast<int>(text->alignment);
            // Alignments are numbered row by row, three to a row from the top left. Number 5 gives
            // x = 5 % 3 - 1 = 1 and y = 1 - 5 / 3 = 0, the right end of the middle row, so the
            // order of that enumeration matters.
            item.text.align_x = a % 3 - 1;
            item.text.align_y = 1 - a / 3;
            list.ui.push_back(std::move(item));
        }
    }
    // Needed when the focused button or one of its children is the last element, as nothing after
    // it set off the frame.
    if (focus_frame) draw_focus();
    // With no raised canvas and no covering image the markers lie over the whole interface.
    if (!markers_drawn) gather_markers(list);
}

void SceneDrawer::gather_overlays(DrawList& list, int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float scale = ui::Screen::scale();
    auto quad = [&](Rect r, Color c, std::string sprite = "", float rotation = 0) {
        UiItem item;
        item.quad.rect = r;
        item.quad.colour = c;
        item.quad.sprite = std::move(sprite);
        item.quad.rotation = rotation;
        list.ui.push_back(std::move(item));
    };
    // Sizes follow the screen scale only; the player's text scale isn't applied here, so the lines
    // keep to the fixed boxes they are given.
    auto text = [&](Rect r, const std::string& s, float size, Color c = {1, 1, 1, 1}) {
        UiItem item;
        item.is_text = true;
        item.text.rect = r;
        item.text.size = size * scale;
        item.text.runs = {{s, c}};
        list.ui.push_back(std::move(item));
    };
    if (Ads::banner_shown()) {
        bool native = Ads::banner_kind() == BannerKind::Native;
        // The native banner comes with the result and pause panels, whose buttons run down the
        // middle and the right: the lower left corner is the one place it covers none of them.
        Rect r = native ? Rect{20 * scale, 20 * scale, 320 * scale, 280 * scale}
                        : Rect{w * 0.5f - 320 * scale, 0, 640 * scale, 50 * scale};
        quad(r, {0.96f, 0.96f, 0.92f, 0.95f}, "rounded");
        text(r, "Advertisement", native ? 28 : 20, {0.2f, 0.2f, 0.2f, 1});
    }
    const AdOverlay& ad = Ads::overlay();
    if (ad.shown && ad.house_card) {
        // The game's own card in place of a rewarded video: a tip or a rifle over the dimmed game.
        quad({0, 0, w, h}, {0, 0, 0, 0.6f});
        // Centred on the screen. The lines inside are placed upwards from its lower edge: the Esc
        // hint at 24, the countdown at 70, the body at 120 and the title at 250 of 340.
        Rect card{w * 0.5f - 360 * scale, h * 0.5f - 170 * scale, 720 * scale, 340 * scale};
        quad(card, {0.10f, 0.12f, 0.14f, 0.97f}, "rounded");
        text({card.x, card.y + 250 * scale, card.width, 60 * scale}, ad.title, 36,
             {0.95f, 0.75f, 0.25f, 1});
        text({card.x + 40 * scale, card.y + 120 * scale, card.width - 80 * scale, 120 * scale},
             ad.body, 24);
        text({card.x, card.y + 70 * scale, card.width, 40 * scale},
             "Reward in " + std::to_string(ad.countdown) + " s", 22, {0.8f, 0.8f, 0.8f, 1});
        // Where the controls take a click to close any full-screen advert.
        float k = 36 * scale;
        // A square of 36 units set 36 in from the top and right edges. The full advert below uses
        // the same place, so both must move together with the controls' click area.
        quad({w - k * 2, h - k * 2, k, k}, {0.85f, 0.85f, 0.85f, 1}, "cross");
        text({card.x, card.y + 24 * scale, card.width, 36 * scale},
             "Esc closes it without the reward", 18, {0.75f, 0.75f, 0.75f, 1});
    } else if (ad.shown) {
        quad({0, 0, w, h}, {0.04f, 0.04f, 0.06f, 0.96f});
        text({0, h * 0.55f, w, h * 0.2f}, ad.title, 56);
        std::string line =
            ad.format == AdFormat::Rewarded ? "Watch to the end for your reward: " : "Closes in ";
        text({0, h * 0.4f, w, h * 0.1f}, line + std::to_string(ad.countdown) + " s", 28,
             {0.8f, 0.8f, 0.8f, 1});
        // The cross and its hint appear only once the advert may be closed; until then the
        // countdown stands alone.
        if (ad.can_close) {
            float k = 36 * scale;
            quad({w - k * 2, h - k * 2, k, k}, {0.85f, 0.85f, 0.85f, 1}, "cross");
            text({w - 360 * scale, h - k * 3.4f, 340 * scale, k}, "Esc to close", 18,
                 {0.7f, 0.7f, 0.7f, 1});
        }
    }
    // The game's own file problems, over every screen, at the top where no button sits.
    float top = h - 12 * scale;
    for (const std::string& notice : Notices::current()) {
        const float line_h = 40 * scale;
        Rect r{w * 0.5f - 470 * scale, top - line_h, 940 * scale, line_h};
        quad(r, {0.35f, 0.05f, 0.05f, 0.9f}, "rounded");
        text(r, notice, 17);
        top -= line_h + 6 * scale;
    }
    // One bar serves both sources: a sharing notice comes first, and a link notice shows only
    // while there is none.
    std::string notice = Share::notice();
    if (notice.empty()) notice = LinkOpener::notice();
    if (!notice.empty()) {
        Rect r{w * 0.5f - 300 * scale, 90 * scale, 600 * scale, 50 * scale};
        quad(r, {0, 0, 0, 0.75f}, "rounded");
        text(r, notice, 22);
    }
}

} // namespace veltrane::desktop
