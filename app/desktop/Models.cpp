#include "app/desktop/Models.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::desktop {
namespace {

constexpr float pi = 3.14159265f;

Mat4 translate(Vec3 v) { return glm::translate(Mat4(1.0f), v); }
Mat4 scale(Vec3 v) { return glm::scale(Mat4(1.0f), v); }
Mat4 rot_x(float deg) { return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(1, 0, 0)); }
Mat4 rot_y(float deg) { return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(0, 1, 0)); }
Mat4 rot_z(float deg) { return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(0, 0, 1)); }

// Joint angles in degrees; positive pitch swings a limb forward (toward +Z).
struct Pose {
    float lift = 0;          // root height change
    float body_pitch = 0;    // whole body leans forward (+) or lies down (90)
    float body_roll = 0;
    float spine = 0;         // torso forward bend
    float head = 0;          // head pitch
    float head_turn = 0;
    float shoulder[2] = {0, 0}, shoulder_out[2] = {0, 0}, elbow[2] = {0, 0};
    float hip[2] = {0, 0}, knee[2] = {0, 0};
    float turn = 0;          // whole body yaw (wall sneak faces sideways)
    bool rifle = false, pistol = false, phone = false;
};

float wave(float t, float phase = 0) { return std::sin((t + phase) * 2.0f * pi); }

Pose base_pose(std::string_view name, float t);

// Poses that are another pose with a change or two.
Pose pose_for(std::string_view name, float t) {
    if (name == "stand" || name == "wait_shift") {
        Pose p = base_pose("idle", t);
        if (name == "wait_shift") p.body_roll = 3 * wave(t * 0.5f);
        return p;
    }
    if (name == "turn_run" || name == "enter_car") return base_pose(name == "turn_run" ? "run" : "walk", t);
    if (name == "die_shot") return base_pose("die", t);
    if (name == "threaten") return base_pose("aim_pistol", t);
    if (name == "drunk") {
        Pose p = base_pose("walk", t * 0.6f);
        p.body_roll = 8 * wave(t * 0.5f);
        p.head = 15;
        return p;
    }
    if (name == "walk_carry" || name == "jog_carry") {
        Pose p = base_pose(name == "walk_carry" ? "walk" : "run", t);
        p.shoulder[0] = p.shoulder[1] = 60;
        p.elbow[0] = p.elbow[1] = 50;
        return p;
    }
    if (name == "crouch_idle" || name == "cover_crouch" || name == "cower") {
        Pose p = base_pose("cover_idle_90", t);
        p.turn = 0;
        if (name == "cower") {
            p.shoulder[0] = p.shoulder[1] = 150;
            p.elbow[0] = p.elbow[1] = 120;
            p.head = 30;
        }
        return p;
    }
    if (name == "sniper_idle") {
        Pose p = base_pose("aim_rifle", t);
        p.lift = -0.45f;
        p.hip[0] = 95;
        p.knee[0] = -110;
        p.hip[1] = 10;
        p.knee[1] = -100;
        return p;
    }
    if (name == "rifle_idle") {
        Pose p = base_pose("aim_rifle", t);
        p.shoulder[0] = 30;
        p.shoulder[1] = 40;
        return p;
    }
    if (name == "hand_shake") {
        Pose p = base_pose("idle", t);
        p.shoulder[0] = 50 + 8 * wave(t * 2);
        p.elbow[0] = 20;
        return p;
    }
    if (name == "draw_gun" || name == "detonate") {
        Pose p = base_pose(name == "draw_gun" ? "aim_pistol" : "phone", t);
        if (name == "draw_gun") p.shoulder[0] = 85 * std::min(1.0f, t * 2);
        else p.shoulder[0] = 100;
        return p;
    }
    if (name == "rope_climb") {
        Pose p = base_pose("hands_up", t);
        p.shoulder[0] = 160 + 15 * wave(t);
        p.shoulder[1] = 160 - 15 * wave(t);
        p.hip[0] = 30 * std::max(0.0f, wave(t));
        p.hip[1] = 30 * std::max(0.0f, -wave(t));
        return p;
    }
    return base_pose(name, t);
}

Pose base_pose(std::string_view name, float t) {
    Pose p;
    if (name == "walk" || name == "run" || name == "crouch_sneak" || name == "panic_run") {
        float amp = name == "run" || name == "panic_run" ? 45.0f : 25.0f;
        p.hip[0] = amp * wave(t);
        p.hip[1] = -amp * wave(t);
        p.knee[0] = -amp * 0.8f * std::max(0.0f, -wave(t));
        p.knee[1] = -amp * 0.8f * std::max(0.0f, wave(t));
        p.shoulder[0] = -amp * 0.7f * wave(t);
        p.shoulder[1] = amp * 0.7f * wave(t);
        p.elbow[0] = p.elbow[1] = name == "walk" ? 10.0f : 60.0f;
        if (name == "run" || name == "panic_run") p.spine = 12;
        if (name == "crouch_sneak") {
            p.lift = -0.35f;
            p.spine = 35;
            p.hip[0] += 50;
            p.hip[1] += 50;
            p.knee[0] -= 70;
            p.knee[1] -= 70;
            p.head = -25;
        }
        if (name == "panic_run") p.shoulder[0] = p.shoulder[1] = 160;
        return p;
    }
    if (name == "wall_sneak_left" || name == "wall_sneak_right") {
        float side = name == "wall_sneak_left" ? 1.0f : -1.0f;
        p.turn = 90 * side;
        p.head_turn = -80 * side;
        p.hip[0] = 15 * wave(t);
        p.hip[1] = -15 * wave(t);
        p.shoulder_out[0] = p.shoulder_out[1] = 10;
        return p;
    }
    if (name == "cover_idle_90" || name == "cover_idle_180") {
        p.lift = -0.45f;
        p.hip[0] = p.hip[1] = 95;
        p.knee[0] = p.knee[1] = -110;
        p.spine = 20;
        p.turn = name == "cover_idle_90" ? 90 : 180;
        p.shoulder[0] = p.shoulder[1] = 40;
        p.elbow[0] = p.elbow[1] = 60;
        return p;
    }
    if (name == "nervous") {
        p.head_turn = 40 * wave(t);
        p.shoulder[0] = p.shoulder[1] = 20;
        p.elbow[0] = p.elbow[1] = 70;
        return p;
    }
    if (name == "panic") {
        p.shoulder[0] = p.shoulder[1] = 150 + 15 * wave(t * 2);
        p.elbow[0] = p.elbow[1] = 40;
        p.head = -10;
        return p;
    }
    if (name == "aim_rifle" || name == "shoot_rifle") {
        p.shoulder[0] = 80;
        p.shoulder[1] = 70;
        p.shoulder_out[1] = -30;
        p.elbow[0] = 10;
        p.elbow[1] = 60;
        p.rifle = true;
        if (name == "shoot_rifle") p.spine = -6 * std::max(0.0f, wave(t));
        return p;
    }
    if (name == "aim_pistol" || name == "shoot_pistol") {
        p.shoulder[0] = 85;
        p.pistol = true;
        if (name == "shoot_pistol") p.shoulder[0] += 12 * std::max(0.0f, wave(t));
        return p;
    }
    if (name == "hands_up") {
        p.shoulder[0] = p.shoulder[1] = 170;
        p.elbow[0] = p.elbow[1] = 20;
        return p;
    }
    if (name == "pray") {
        p.lift = -0.5f;
        p.hip[0] = p.hip[1] = 10;
        p.knee[0] = p.knee[1] = -100;
        p.shoulder[0] = p.shoulder[1] = 60;
        p.elbow[0] = p.elbow[1] = 90;
        p.shoulder_out[0] = p.shoulder_out[1] = -20;
        p.head = 20;
        return p;
    }
    if (name == "talk") {
        p.shoulder[0] = 30 + 20 * wave(t);
        p.elbow[0] = 70;
        p.head = 5 * wave(t * 2);
        return p;
    }
    if (name == "phone") {
        p.shoulder[0] = 40;
        p.shoulder_out[0] = 30;
        p.elbow[0] = 140;
        p.phone = true;
        return p;
    }
    if (name == "sit") {
        p.lift = -0.45f;
        p.hip[0] = p.hip[1] = 90;
        p.knee[0] = p.knee[1] = -90;
        return p;
    }
    if (name == "pick_up") {
        float k = 0.5f - 0.5f * std::cos(t * 2 * pi);
        p.spine = 70 * k;
        p.shoulder[0] = p.shoulder[1] = 60 * k;
        p.knee[0] = p.knee[1] = -30 * k;
        p.hip[0] = p.hip[1] = 20 * k;
        p.lift = -0.1f * k;
        return p;
    }
    if (name == "die" || name == "dead") {
        float k = name == "dead" ? 1.0f : std::min(1.0f, t * 1.5f);
        p.body_pitch = -88 * k;
        p.lift = -0.05f * k;
        p.shoulder[0] = 100 * k;
        p.shoulder_out[1] = 40 * k;
        p.knee[0] = -20 * k;
        p.head = -20 * k;
        return p;
    }
    // idle and anything unknown: breathe a little.
    p.spine = 1.5f * wave(t);
    p.shoulder_out[0] = p.shoulder_out[1] = 4;
    return p;
}

} // namespace

const std::vector<std::string>& humanoid_poses() {
    static const std::vector<std::string> poses = {
        "idle", "stand", "wait_shift", "walk", "run", "turn_run", "drunk", "walk_carry", "jog_carry", "crouch_idle",
        "crouch_sneak", "wall_sneak_left", "wall_sneak_right", "cover_idle_90", "cover_idle_180", "cover_crouch",
        "cower", "nervous", "panic", "panic_run", "aim_rifle", "rifle_idle", "sniper_idle", "shoot_rifle",
        "aim_pistol", "draw_gun", "threaten", "shoot_pistol", "hands_up", "pray", "talk", "phone", "detonate",
        "hand_shake", "sit", "pick_up", "rope_climb", "enter_car", "die", "die_shot", "dead"};
    return poses;
}

Model humanoid(std::string_view pose_name, float t) {
    Pose p = pose_for(pose_name, t);
    Model m;
    const Color skin{0.85f, 0.68f, 0.55f, 1};
    // Root at the feet; hips at 0.95 m.
    Mat4 root = rot_y(p.turn) * translate({0, p.lift, 0}) * translate({0, 0.95f, 0}) * rot_x(-p.body_pitch) *
                rot_z(p.body_roll);
    Mat4 spine = root * rot_x(p.spine);
    m.push_back({Primitive::Cube, root * translate({0, 0.02f, 0}) * scale({0.34f, 0.16f, 0.2f}), "trousers", {0.2f, 0.2f, 0.25f, 1}});
    m.push_back({Primitive::Cube, spine * translate({0, 0.35f, 0}) * scale({0.42f, 0.56f, 0.24f}), "jacket", {0.45f, 0.45f, 0.5f, 1}});
    m.push_back({Primitive::Cube, spine * translate({0, 0.33f, 0.005f}) * scale({0.2f, 0.5f, 0.24f}), "shirt", {0.85f, 0.85f, 0.85f, 1}});
    Mat4 neck = spine * translate({0, 0.68f, 0}) * rot_y(p.head_turn) * rot_x(p.head);
    m.push_back({Primitive::Sphere, neck * translate({0, 0.1f, 0}) * scale({0.22f, 0.26f, 0.24f}), "skin", skin});
    m.push_back({Primitive::Sphere, neck * translate({0, 0.17f, -0.02f}) * scale({0.23f, 0.16f, 0.24f}), "hair", {0.15f, 0.1f, 0.07f, 1}});
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? 1.0f : -1.0f; // 0 right (+X), 1 left
        Mat4 shoulder = spine * translate({0.26f * side, 0.58f, 0}) * rot_z(side * (p.shoulder_out[s] + 4)) *
                        rot_x(-p.shoulder[s]);
        m.push_back({Primitive::Capsule, shoulder * translate({0, -0.15f, 0}) * scale({0.1f, 0.15f, 0.1f}), "jacket", {0.45f, 0.45f, 0.5f, 1}});
        Mat4 elbow = shoulder * translate({0, -0.3f, 0}) * rot_x(-p.elbow[s]);
        m.push_back({Primitive::Capsule, elbow * translate({0, -0.13f, 0}) * scale({0.085f, 0.13f, 0.085f}), "jacket", {0.45f, 0.45f, 0.5f, 1}});
        Mat4 hand = elbow * translate({0, -0.29f, 0});
        m.push_back({Primitive::Sphere, hand * scale({0.08f, 0.1f, 0.06f}), "skin", skin});
        if (s == 0 && (p.rifle || p.pistol || p.phone)) {
            if (p.rifle)
                m.push_back({Primitive::Cube, hand * rot_x(90) * translate({0, 0.25f, 0.02f}) * scale({0.05f, 0.9f, 0.08f}), "", {0.1f, 0.1f, 0.1f, 1}});
            else if (p.pistol)
                m.push_back({Primitive::Cube, hand * rot_x(90) * translate({0, 0.08f, 0.02f}) * scale({0.04f, 0.18f, 0.1f}), "", {0.1f, 0.1f, 0.1f, 1}});
            else
                m.push_back({Primitive::Cube, hand * translate({0, 0.02f, 0.03f}) * scale({0.06f, 0.12f, 0.02f}), "", {0.05f, 0.05f, 0.05f, 1}});
        }
        Mat4 hip = root * translate({0.1f * side, -0.05f, 0}) * rot_x(-p.hip[s]);
        m.push_back({Primitive::Capsule, hip * translate({0, -0.22f, 0}) * scale({0.14f, 0.22f, 0.14f}), "trousers", {0.2f, 0.2f, 0.25f, 1}});
        Mat4 knee = hip * translate({0, -0.45f, 0}) * rot_x(-p.knee[s]);
        m.push_back({Primitive::Capsule, knee * translate({0, -0.21f, 0}) * scale({0.11f, 0.21f, 0.11f}), "trousers", {0.2f, 0.2f, 0.25f, 1}});
        m.push_back({Primitive::Cube, knee * translate({0, -0.44f, 0.05f}) * scale({0.11f, 0.07f, 0.25f}), "shoes", {0.08f, 0.06f, 0.05f, 1}});
    }
    return m;
}

Model named_model(std::string_view name, float t, int variant) {
    Model m;
    auto add = [&](Primitive prim, Mat4 local, Color c, const char* slot = "") { m.push_back({prim, local, slot, c}); };
    const Color black{0.08f, 0.08f, 0.09f, 1}, metal{0.3f, 0.32f, 0.35f, 1}, glass{0.35f, 0.5f, 0.6f, 1};
    if (name == "rifle" || name == "rifle_long") {
        float len = name == "rifle_long" ? 1.25f : 1.0f;
        add(Primitive::Cube, translate({0, 0, 0}) * scale({0.06f, 0.1f, 0.55f * len}), {0.35f, 0.22f, 0.12f, 1}, "stock");
        add(Primitive::Cylinder, translate({0, 0.03f, 0.55f * len}) * rot_x(90) * scale({0.025f, 0.3f * len, 0.025f}), black, "barrel");
        add(Primitive::Cylinder, translate({0, 0.11f, 0.1f}) * rot_x(90) * scale({0.05f, 0.16f, 0.05f}), black, "scope");
        add(Primitive::Cube, translate({0, -0.08f, 0.12f}) * scale({0.04f, 0.12f, 0.08f}), metal, "magazine");
        add(Primitive::Cylinder, translate({0, 0.03f, 0.55f * len + 0.32f * len}) * rot_x(90) * scale({0.04f, 0.05f, 0.04f}), black, "muzzle");
        add(Primitive::Cylinder, translate({0.04f, 0.05f, 0.05f}) * rot_z(90) * scale({0.012f, 0.04f, 0.012f}), metal, "bolt");
    } else if (name == "car" || name == "van") {
        bool van = name == "van";
        add(Primitive::Cube, translate({0, 0.55f, 0}) * scale({1.8f, 0.6f, van ? 4.8f : 4.2f}), {0.7f, 0.1f, 0.1f, 1}, "body");
        add(Primitive::Cube, translate({0, van ? 1.3f : 1.05f, van ? 0.3f : -0.2f}) * scale({1.7f, van ? 1.0f : 0.5f, van ? 3.6f : 2.2f}),
            van ? Color{0.7f, 0.1f, 0.1f, 1} : glass, van ? "body" : "glass");
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.35f, 1.35f})
                add(Primitive::Cylinder, translate({x, 0.35f, z * (van ? 1.15f : 1.0f)}) * rot_z(90) * scale({0.68f, 0.12f, 0.68f}), black, "tyre");
    } else if (name == "rifle_body") {
        add(Primitive::Cube, translate({0, 0, 0}) * scale({0.06f, 0.1f, 0.55f}), {0.35f, 0.22f, 0.12f, 1}, "stock");
        add(Primitive::Cylinder, translate({0, 0.03f, 0.55f}) * rot_x(90) * scale({0.025f, 0.3f, 0.025f}), black, "barrel");
        add(Primitive::Cylinder, translate({0.04f, 0.05f, 0.05f}) * rot_z(90) * scale({0.012f, 0.04f, 0.012f}), metal, "bolt");
    } else if (name == "rifle_scope") {
        // Longer and wider tubes, then an objective bell, with each level.
        float len = 0.14f + 0.04f * static_cast<float>(variant), r = 0.04f + 0.008f * static_cast<float>(variant);
        add(Primitive::Cylinder, translate({0, 0.11f, 0.1f}) * rot_x(90) * scale({r, len, r}), black, "scope");
        if (variant >= 2) add(Primitive::Cylinder, translate({0, 0.11f, 0.1f + len}) * rot_x(90) * scale({r * 1.5f, 0.04f, r * 1.5f}), black, "scope");
        if (variant >= 1) add(Primitive::Cylinder, translate({0.0f, 0.16f, 0.1f}) * scale({0.015f, 0.02f, 0.015f}), metal, "turret");
        if (variant == 3) add(Primitive::Cube, translate({0, 0.11f, 0.1f}) * scale({0.03f, 0.03f, len * 1.6f}), {0.2f, 0.3f, 0.2f, 1}, "scope");
    } else if (name == "rifle_muzzle") {
        // A bare crown, a brake, a longer brake, a suppressor.
        float len = variant == 3 ? 0.3f : 0.05f + 0.04f * static_cast<float>(variant);
        float r = variant == 3 ? 0.05f : 0.035f + 0.005f * static_cast<float>(variant);
        add(Primitive::Cylinder, translate({0, 0.03f, 0.85f + len}) * rot_x(90) * scale({r, len, r}), variant == 3 ? Color{0.2f, 0.2f, 0.22f, 1} : black, "muzzle");
        if (variant == 1 || variant == 2)
            for (int k = 0; k < variant + 1; ++k)
                add(Primitive::Cube, translate({0, 0.03f, 0.86f + 0.05f * static_cast<float>(k)}) * scale({0.09f, 0.012f, 0.012f}), metal, "muzzle");
    } else if (name == "rifle_magazine") {
        float depth = 0.1f + 0.04f * static_cast<float>(variant);
        add(Primitive::Cube, translate({0, -0.05f - depth * 0.5f, 0.12f}) * rot_x(variant >= 2 ? -12.0f : 0.0f) * scale({0.04f, depth, 0.08f}),
            variant == 3 ? Color{0.25f, 0.3f, 0.2f, 1} : metal, "magazine");
    } else if (name == "rifle_ammo") {
        // Brass, silver, copper-tipped, red-tipped rounds in a row above the magazine.
        const Color tips[] = {{0.8f, 0.62f, 0.25f, 1}, {0.75f, 0.75f, 0.78f, 1}, {0.72f, 0.4f, 0.2f, 1}, {0.8f, 0.1f, 0.1f, 1}};
        Color tip = tips[std::clamp(variant, 0, 3)];
        for (int k = 0; k < 3; ++k) {
            Mat4 at = translate({0.0f, 0.0f, 0.06f + 0.035f * static_cast<float>(k)});
            add(Primitive::Cylinder, at * scale({0.012f, 0.015f, 0.012f}), {0.8f, 0.62f, 0.25f, 1}, "ammo");
            add(Primitive::Sphere, at * translate({0, 0.018f, 0}) * scale({0.022f, 0.03f, 0.022f}), tip, "ammo");
        }
    } else if (name == "pistol") {
        add(Primitive::Cube, translate({0, 0, 0.05f}) * scale({0.04f, 0.06f, 0.2f}), black, "body");
        add(Primitive::Cube, translate({0, -0.07f, -0.02f}) * rot_x(-15) * scale({0.035f, 0.12f, 0.05f}), black, "grip");
    } else if (name == "bullet" || name == "shell") {
        Color brass{0.8f, 0.62f, 0.25f, 1};
        add(Primitive::Cylinder, rot_x(90) * scale({0.02f, 0.03f, 0.02f}), brass, "case");
        if (name == "bullet") add(Primitive::Sphere, translate({0, 0, 0.035f}) * scale({0.02f, 0.02f, 0.035f}), {0.55f, 0.35f, 0.2f, 1}, "tip");
    } else if (name == "bike") {
        add(Primitive::Cube, translate({0, 0.7f, 0}) * scale({0.3f, 0.35f, 1.4f}), {0.1f, 0.2f, 0.6f, 1}, "body");
        for (float z : {-0.7f, 0.7f}) add(Primitive::Cylinder, translate({0, 0.35f, z}) * rot_z(90) * scale({0.68f, 0.06f, 0.68f}), black, "tyre");
    } else if (name == "helicopter") {
        add(Primitive::Sphere, translate({0, 1.4f, 0}) * scale({2.2f, 2.0f, 4.0f}), {0.25f, 0.3f, 0.2f, 1}, "body");
        add(Primitive::Cube, translate({0, 1.8f, -3.5f}) * scale({0.3f, 0.4f, 3.5f}), {0.25f, 0.3f, 0.2f, 1}, "body");
        add(Primitive::Cube, translate({0, 0.2f, 0}) * scale({1.8f, 0.08f, 2.6f}), black);
        float angle = t * 360.0f * 4.0f;
        for (float a : {0.0f, 90.0f})
            add(Primitive::Cube, translate({0, 2.55f, 0}) * rot_y(angle + a) * scale({0.25f, 0.04f, 9.0f}), black, "rotor");
    } else if (name == "dog") {
        add(Primitive::Capsule, translate({0, 0.45f, 0}) * rot_x(90) * scale({0.3f, 0.35f, 0.3f}), {0.45f, 0.3f, 0.15f, 1}, "fur");
        add(Primitive::Sphere, translate({0, 0.65f, 0.45f}) * scale({0.22f, 0.22f, 0.3f}), {0.45f, 0.3f, 0.15f, 1}, "fur");
        for (float x : {-0.1f, 0.1f})
            for (float z : {-0.25f, 0.25f})
                add(Primitive::Capsule, translate({x, 0.18f, z}) * scale({0.07f, 0.18f, 0.07f}), {0.45f, 0.3f, 0.15f, 1}, "fur");
    } else if (name == "building") {
        add(Primitive::Cube, translate({0, 0.5f, 0}), {0.62f, 0.58f, 0.52f, 1}, "wall");
        for (int floor = 0; floor < 4; ++floor)
            for (int w = 0; w < 3; ++w)
                add(Primitive::Cube, translate({-0.3f + 0.3f * static_cast<float>(w), 0.15f + 0.22f * static_cast<float>(floor), 0.501f}) * scale({0.14f, 0.1f, 0.01f}), glass, "glass");
    } else if (name == "lamp") {
        add(Primitive::Cylinder, translate({0, 2.0f, 0}) * scale({0.12f, 2.0f, 0.12f}), metal);
        add(Primitive::Sphere, translate({0, 4.1f, 0}) * scale({0.35f, 0.25f, 0.35f}), {1.0f, 0.95f, 0.7f, 1}, "light");
    } else if (name == "bench") {
        add(Primitive::Cube, translate({0, 0.45f, 0}) * scale({1.6f, 0.08f, 0.45f}), {0.45f, 0.3f, 0.15f, 1});
        add(Primitive::Cube, translate({0, 0.75f, -0.2f}) * scale({1.6f, 0.4f, 0.06f}), {0.45f, 0.3f, 0.15f, 1});
        for (float x : {-0.7f, 0.7f}) add(Primitive::Cube, translate({x, 0.22f, 0}) * scale({0.08f, 0.45f, 0.4f}), metal);
    } else if (name == "barrel") {
        add(Primitive::Cylinder, translate({0, 0.45f, 0}) * scale({0.6f, 0.45f, 0.6f}), {0.75f, 0.15f, 0.1f, 1}, "body");
    } else if (name == "wall") {
        add(Primitive::Cube, translate({0, 0.5f, 0}), {0.6f, 0.55f, 0.5f, 1}, "wall");
    } else if (name == "tree") {
        add(Primitive::Cylinder, translate({0, 1.2f, 0}) * scale({0.3f, 1.2f, 0.3f}), {0.35f, 0.25f, 0.15f, 1});
        add(Primitive::Sphere, translate({0, 3.2f, 0}) * scale({2.4f, 2.6f, 2.4f}), {0.2f, 0.45f, 0.2f, 1}, "leaves");
    }
    return m;
}

} // namespace veltrane::desktop
