/*
 * Builds people, weapons, vehicles and street props as flat lists of primitives, each with a
 * matrix, a slot name, a default colour and a surface. For a person, a pose name and a time become
 * joint angles, which are adjusted to what is carried, blended with an earlier pose and then run
 * through a chain of frames from the root to the hands. held_weapon follows that same chain, so a
 * weapon drawn apart lands where humanoid would put it. rifle_motion moves a rifle's bolt,
 * magazine and hand in the coordinates that rifle_body and held_hands are modelled in.
 */
#include "app/desktop/Models.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::desktop {
namespace {

constexpr float pi = 3.14159265f;

Mat4 translate(Vec3 v) {
    return glm::translate(Mat4(1.0f), v);
}
Mat4 scale(Vec3 v) {
    return glm::scale(Mat4(1.0f), v);
}
Mat4 rot_x(float deg) {
    return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(1, 0, 0));
}
Mat4 rot_y(float deg) {
    return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(0, 1, 0));
}
Mat4 rot_z(float deg) {
    return glm::rotate(Mat4(1.0f), glm::radians(deg), Vec3(0, 0, 1));
}

// Joint angles in degrees; positive pitch swings a limb forward (toward +Z).
struct Pose {
    // In metres, negative in the crouching and kneeling poses. The leg angles do not follow it by
    // themselves: each such pose has to choose hips and knees that bring the feet back to the
    // ground.
    float lift = 0;       // root height change
    float body_pitch = 0; // whole body leans forward (+) or lies down (90)
    float body_roll = 0;
    float spine = 0; // torso forward bend
    float head = 0;  // head pitch
    float head_turn = 0;
    // Index 0 is the right arm and 1 the left, as in the other pairs. shoulder_frame adds 4
    // degrees to shoulder_out, so an arm at 0 still hangs a little clear of the body.
    float shoulder[2] = {0, 0}, shoulder_out[2] = {0, 0}, elbow[2] = {0, 0};
    float reach[2] = {0, 0}; // the arm swung across the chest about the vertical
    float rifle_down = 0;    // a held rifle's muzzle below level
    // A positive hip swings the thigh forward and a negative knee folds the shin back. Hip 90 with
    // knee -90 is a seated leg, the thigh level and the shin upright.
    float hip[2] = {0, 0}, knee[2] = {0, 0};
    float turn = 0; // whole body yaw (wall sneak faces sideways)
    // What the pose holds. Flags cannot be interpolated, so mix takes them whole from one of its
    // two poses; humanoid and held_weapon use them to choose the object and its frame.
    bool rifle = false, pistol = false, phone = false;
};

// One full cycle while t goes from 0 to 1: 0 at t 0, 1 at 0.25, 0 at 0.5 and -1 at 0.75. Motions
// on wave(t) or wave(t * 2) join up when t wraps at 1, while one on wave(t * 0.5) needs t to run
// on to 2 to sway to both sides.
float wave(float t, float phase = 0) {
    return std::sin((t + phase) * 2.0f * pi);
}

// pose_for builds its variants on this function and not on itself, so a variant can start from a
// name known here but not from another variant, which would come out as idle.
Pose base_pose(std::string_view name, float t);

// Poses that are another pose with a change or two.
Pose pose_for(std::string_view name, float t) {
    if (name == "stand" || name == "wait_shift") {
        Pose p = base_pose("idle", t);
        if (name == "wait_shift") p.body_roll = 3 * wave(t * 0.5f);
        return p;
    }
    if (name == "turn_run" || name == "enter_car")
        return base_pose(name == "turn_run" ? "run" : "walk", t);
    if (name == "die_shot") return base_pose("die", t);
    if (name == "threaten") return base_pose("aim_pistol", t);
    if (name == "drunk") {
        // The steps repeat every 1.67 of t and the roll every 2, so the sway drifts against the
        // feet and the stagger does not look like a fixed loop.
        Pose p = base_pose("walk", t * 0.6f);
        p.body_roll = 8 * wave(t * 0.5f);
        p.head = 15;
        return p;
    }
    if (name == "walk_carry" || name == "jog_carry") {
        Pose p = base_pose(name == "walk_carry" ? "walk" : "run", t);
        // Both arms are held out in front, replacing the swing that came with the walk or run; the
        // legs keep their stride.
        p.shoulder[0] = p.shoulder[1] = 60;
        p.elbow[0] = p.elbow[1] = 50;
        return p;
    }
    if (name == "crouch_idle" || name == "cover_crouch" || name == "cower") {
        // Borrows the squat of the cover pose and clears its 90 degree turn, so that the person
        // faces ahead.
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
        // Kneeling on the left knee. The lift puts the hip joints at 0.95 - 0.45 - 0.05 = 0.45 m;
        // the left thigh, 0.45 m long and 10 degrees from upright, then ends about at the ground,
        // with its shin level behind it. The right thigh is level and its shin leans back 95 - 110
        // = -15 degrees, which leaves that ankle about 6 cm up.
        p.lift = -0.45f;
        p.hip[0] = 95;
        p.knee[0] = -110;
        p.hip[1] = 10;
        p.knee[1] = -100;
        return p;
    }
    if (name == "rifle_idle") {
        Pose p = base_pose("aim_rifle", t);
        // Low ready: the butt kept in the shoulder, the muzzle down, the hands lower with it.
        p.shoulder[0] = -20;
        p.elbow[0] = 110;
        p.shoulder[1] = 40;
        p.reach[1] = 60;
        p.elbow[1] = 30;
        // Tips the rifle alone. It is fixed to the torso and not to the hands, so the arm angles
        // have to be chosen by hand to meet it wherever it points.
        p.rifle_down = 40;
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
        // The arm rises during the first half of t: 42.5 degrees at 0.25, and the full 85 of
        // aim_pistol from 0.5 on. posed reads this angle back to tell how far a rifle should be
        // raised instead.
        if (name == "draw_gun")
            p.shoulder[0] = 85 * std::min(1.0f, t * 2);
        else
            p.shoulder[0] = 100;
        return p;
    }
    if (name == "rope_climb") {
        Pose p = base_pose("hands_up", t);
        // The arms pull in turn, 15 degrees to either side of 160 and half a cycle apart. The max
        // holds each hip at 0 during the half in which the other leg steps up.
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
        // The legs swing in opposition, each arm goes against the leg on its own side, and a knee
        // bends just while its leg is behind. For a walk at t 0.25 the right hip is at 25 and the
        // left at -25, the left knee at -20, the right shoulder at -17.5 and the left at 17.5.
        p.hip[0] = amp * wave(t);
        p.hip[1] = -amp * wave(t);
        p.knee[0] = -amp * 0.8f * std::max(0.0f, -wave(t));
        p.knee[1] = -amp * 0.8f * std::max(0.0f, wave(t));
        p.shoulder[0] = -amp * 0.7f * wave(t);
        p.shoulder[1] = amp * 0.7f * wave(t);
        p.elbow[0] = p.elbow[1] = name == "walk" ? 10.0f : 60.0f;
        if (name == "run" || name == "panic_run") p.spine = 12;
        // The crouch is added to the stride instead of replacing it: the right hip swings between
        // 25 and 75 and the knees keep their extra bend. The head tilts back to look ahead over
        // the bent torso.
        if (name == "crouch_sneak") {
            p.lift = -0.35f;
            p.spine = 35;
            p.hip[0] += 50;
            p.hip[1] += 50;
            p.knee[0] -= 70;
            p.knee[1] -= 70;
            p.head = -25;
        }
        // Comes after the stride so that it overrides the arm swing: both arms stay up while the
        // legs run.
        if (name == "panic_run") p.shoulder[0] = p.shoulder[1] = 160;
        return p;
    }
    if (name == "wall_sneak_left" || name == "wall_sneak_right") {
        float side = name == "wall_sneak_left" ? 1.0f : -1.0f;
        // The body turns a quarter to one side and the head turns 80 degrees back, so the face
        // ends 10 degrees from the direction of travel. Left and right differ just in the sign of
        // these two.
        p.turn = 90 * side;
        p.head_turn = -80 * side;
        p.hip[0] = 15 * wave(t);
        p.hip[1] = -15 * wave(t);
        p.shoulder_out[0] = p.shoulder_out[1] = 10;
        return p;
    }
    if (name == "cover_idle_90" || name == "cover_idle_180") {
        // Squats on both feet with the same drop and leg angles as the front leg of sniper_idle.
        // The number in the name is the yaw given to the body.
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
        // Butt in the right shoulder, the right hand on the grip, the left arm across under the
        // forend.
        p.shoulder[0] = 15;
        p.reach[0] = 12;
        p.elbow[0] = 110;
        p.shoulder[1] = 78;
        p.reach[1] = 32;
        p.elbow[1] = 8;
        p.rifle = true;
        // Rocks the torso back by up to 6 degrees in the first half of t and leaves it still in
        // the second. The rifle is placed from the spine's frame, so it kicks along with the body.
        if (name == "shoot_rifle") p.spine = -6 * std::max(0.0f, wave(t));
        return p;
    }
    if (name == "aim_pistol" || name == "shoot_pistol") {
        p.shoulder[0] = 85;
        p.pistol = true;
        // The arm jumps from 85 to 97 degrees at t 0.25 and is down again at 0.5; the max cuts off
        // the half of the wave that would dip it below the aim.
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
        // Negative brings the arms inward: with the 4 degrees that shoulder_frame adds, each one
        // leans 16 degrees toward the middle, so the hands meet.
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
        // The hip joints come down to 0.45 m. With the thighs level and the shins, 0.44 m long,
        // upright, the ankles end at 0.01 m, the same height as when standing.
        p.lift = -0.45f;
        p.hip[0] = p.hip[1] = 90;
        p.knee[0] = p.knee[1] = -90;
        return p;
    }
    if (name == "pick_up") {
        // Down and up again in one smooth bend: k is 0 at t 0, 1 at 0.5 and 0 at 1, with no speed
        // at either end. The joints share it, so they reach the floor together.
        float k = 0.5f - 0.5f * std::cos(t * 2 * pi);
        p.spine = 70 * k;
        p.shoulder[0] = p.shoulder[1] = 60 * k;
        p.knee[0] = p.knee[1] = -30 * k;
        p.hip[0] = p.hip[1] = 20 * k;
        p.lift = -0.1f * k;
        return p;
    }
    if (name == "die" || name == "dead") {
        // The fall is over at t 0.67 and then holds. "dead" is exactly that last frame, so going
        // from one to the other shows no jump.
        float k = name == "dead" ? 1.0f : std::min(1.0f, t * 1.5f);
        // root_frame negates the pitch, so this turns the upright body toward +Z, about the hips.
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

// Built once on the first call, so the reference stays valid for the rest of the program. Poses
// are found by comparing names in pose_for and base_pose, not through this list: a name added here
// alone plays idle without any error, and a new pose has to be entered in both places.
const std::vector<std::string>& humanoid_poses() {
    static const std::vector<std::string> poses = {
        "idle",         "stand",           "wait_shift",       "walk",          "run",
        "turn_run",     "drunk",           "walk_carry",       "jog_carry",     "crouch_idle",
        "crouch_sneak", "wall_sneak_left", "wall_sneak_right", "cover_idle_90", "cover_idle_180",
        "cover_crouch", "cower",           "nervous",          "panic",         "panic_run",
        "aim_rifle",    "rifle_idle",      "sniper_idle",      "shoot_rifle",   "aim_pistol",
        "draw_gun",     "threaten",        "shoot_pistol",     "hands_up",      "pray",
        "talk",         "phone",           "detonate",         "hand_shake",    "sit",
        "pick_up",      "rope_climb",      "enter_car",        "die",           "die_shot",
        "dead"};
    return poses;
}

namespace {

Pose mix(const Pose& a, const Pose& b, float w) {
    auto l = [w](float x, float y) { return x + (y - x) * w; };
    // Picks the side the flags come from, so a weapon or phone changes over halfway through. The
    // numbers are all overwritten below; a new field of Pose needs a line there too, or it would
    // snap at the halfway point. Angles are blended as plain numbers, so a turn from 180 to 0
    // passes through 90.
    Pose p = w < 0.5f ? a : b;
    p.lift = l(a.lift, b.lift);
    p.body_pitch = l(a.body_pitch, b.body_pitch);
    p.body_roll = l(a.body_roll, b.body_roll);
    p.spine = l(a.spine, b.spine);
    p.head = l(a.head, b.head);
    p.head_turn = l(a.head_turn, b.head_turn);
    p.turn = l(a.turn, b.turn);
    p.rifle_down = l(a.rifle_down, b.rifle_down);
    for (int s = 0; s < 2; ++s) {
        p.shoulder[s] = l(a.shoulder[s], b.shoulder[s]);
        p.shoulder_out[s] = l(a.shoulder_out[s], b.shoulder_out[s]);
        p.elbow[s] = l(a.elbow[s], b.elbow[s]);
        p.reach[s] = l(a.reach[s], b.reach[s]);
        p.hip[s] = l(a.hip[s], b.hip[s]);
        p.knee[s] = l(a.knee[s], b.knee[s]);
    }
    return p;
}

void idle_arms(Pose& p, float t) {
    // Takes the arms alone from idle, so the legs, the torso and the head keep what the pose gave
    // them.
    const Pose idle = base_pose("idle", t);
    for (int s = 0; s < 2; ++s) {
        p.shoulder[s] = idle.shoulder[s];
        p.shoulder_out[s] = idle.shoulder_out[s];
        p.elbow[s] = idle.elbow[s];
        p.reach[s] = idle.reach[s];
    }
}

// A pose as someone takes it with what they carry.
Pose posed(std::string_view name, float t, Carried carried) {
    Pose p = pose_for(name, t);
    // Poses without a weapon pass unchanged whatever is carried, the phone among them. A pose
    // whose weapon already matches the one carried drops through both branches below and is
    // returned as it is.
    if (!(p.rifle || p.pistol) || carried == Carried::AsPosed) return p;
    if (carried == Carried::Nothing) {
        // With empty hands an aiming or shooting pose keeps its stance but lets the arms hang.
        idle_arms(p, t);
        p.rifle = p.pistol = false;
        return p;
    }
    if (p.pistol && carried == Carried::Rifle) {
        // Shouldered as far as the pistol would be raised (drawing it raises it by degrees).
        const float raised = std::clamp(p.shoulder[0] / 85.0f, 0.0f, 1.0f);
        // Each arm angle moves from idle toward the rifle hold by the same share. With draw_gun at
        // t 0.25 the pistol arm is at 42.5, so raised is 0.5: the right elbow comes to 55 of its
        // 110 degrees, and the muzzle points 30 of the 60 degrees down. shoot_pistol goes above
        // 85, which is why the share is clamped.
        const Pose rifle = base_pose(name == "shoot_pistol" ? "shoot_rifle" : "aim_rifle", t);
        idle_arms(p, t);
        for (int s = 0; s < 2; ++s) {
            p.shoulder[s] += (rifle.shoulder[s] - p.shoulder[s]) * raised;
            p.shoulder_out[s] += (rifle.shoulder_out[s] - p.shoulder_out[s]) * raised;
            p.elbow[s] += (rifle.elbow[s] - p.elbow[s]) * raised;
            p.reach[s] += (rifle.reach[s] - p.reach[s]) * raised;
        }
        p.rifle_down = 60 * (1 - raised);
        p.spine = rifle.spine;
        p.pistol = false;
        p.rifle = true;
    } else if (p.rifle && carried == Carried::Pistol) {
        // The pistol goes where the rifle's muzzle would point, in the right hand.
        const float raised = 85 - p.rifle_down;
        // Only the right arm is raised again, the left stays down at the side. aim_rifle gives 85
        // degrees, the normal pistol aim, and rifle_idle, with its muzzle 40 down, gives 45.
        // Shooting adds the same 12 degree jump as shoot_pistol, and the rifle's rocking torso is
        // cleared.
        idle_arms(p, t);
        p.shoulder[0] = raised + (name == "shoot_rifle" ? 12 * std::max(0.0f, wave(t)) : 0.0f);
        p.rifle_down = 0;
        p.shoulder_out[0] = 0;
        p.spine = 0;
        p.rifle = false;
        p.pistol = true;
    }
    return p;
}

// The pose with the one it blends from, eased, so a move starts and settles softly.
Pose blended(std::string_view pose_name, float t, const HumanoidStyle& style,
             std::string_view from_pose, float from_t, float weight) {
    Pose p = posed(pose_name, t, style.carried);
    // Without an earlier pose, or once the weight has reached 1, the new pose is used alone and
    // the earlier one is not worked out.
    if (!from_pose.empty() && weight < 1) {
        float w = std::clamp(weight, 0.0f, 1.0f);
        // Both poses are adjusted to the carried weapon before they mix, so the blend runs between
        // two holds of the same weapon. The weight is eased, so 0.25 counts as 0.16 and 0.75 as
        // 0.84, while 0.5 stays 0.5 and is where the flags change over.
        p = mix(posed(from_pose, from_t, style.carried), p, w * w * (3 - 2 * w));
    }
    return p;
}

// The skeleton's frames. Root at the feet; hips at 0.95 m.
Mat4 root_frame(const Pose& p) {
    // Read from right to left: roll and pitch act before the 0.95 m step, so they tilt the body
    // about the hips and not about the feet. The yaw comes last and turns everything about the
    // upright line through the origin.
    return rot_y(p.turn) * translate({0, p.lift, 0}) * translate({0, 0.95f, 0}) *
           rot_x(-p.body_pitch) * rot_z(p.body_roll);
}
Mat4 spine_frame(const Pose& p) {
    return root_frame(p) * rot_x(p.spine);
}
// Side 0 is the right (+X), 1 the left.
Mat4 shoulder_frame(const Pose& p, const Mat4& spine, int s) {
    // The pitch acts first, then the spread, then the reach. The reach turns about the torso's
    // upright axis, so it carries a raised arm across the chest but merely spins one that hangs
    // straight down. The side factor mirrors both for the left arm.
    const float side = s == 0 ? 1.0f : -1.0f;
    return spine * translate({0.195f * side, 0.53f, 0}) * rot_y(-side * p.reach[s]) *
           rot_z(side * (p.shoulder_out[s] + 4)) * rot_x(-p.shoulder[s]);
}
Mat4 elbow_frame(const Pose& p, const Mat4& shoulder, int s) {
    // Each arm bone is 0.28 m long and runs down its frame's -Y. A bent elbow swings the forearm
    // forward, since the angle is negated as for the shoulder.
    return shoulder * translate({0, -0.28f, 0}) * rot_x(-p.elbow[s]);
}
Mat4 hand_frame(const Mat4& elbow) {
    return elbow * translate({0, -0.28f, 0});
}

// The rifle's butt in the right shoulder, along the body's forward; lowered about the butt.
Mat4 rifle_hold(const Pose& p, const Mat4& spine) {
    // The butt is moved to the origin, turned there and put back, so it stays at one point of the
    // torso, (0.13, 0.52, -0.01), for any rifle_down. A positive angle tips the muzzle, which
    // points along +Z, downward.
    const Vec3 butt{0, 0.02f, -0.33f};
    return spine * translate(Vec3(0.13f, 0.5f, 0.32f) + butt) * rot_x(p.rifle_down) *
           translate(-butt);
}
// The pistol's grip in the palm, its barrel along the forearm and its top up.
Mat4 pistol_hold(const Mat4& hand) {
    // The turn lays the model's +Z, the barrel, along the hand's -Y, which continues the forearm.
    // The shift acts first and brings the grip, modelled at (0, -0.07, -0.02), to (0, -0.04, 0) in
    // the hand, close to the middle of the palm.
    return hand * rot_x(90) * translate({0, 0.07f, 0.06f});
}

} // namespace

// Returns the parts in the person's own space, with the feet near the origin and the face toward
// +Z. The pelvis, skirt and legs hang from the root, the chest, neck and arms from the spine, so
// bending the torso leaves the legs where they are. Lengths along a capsule or cylinder are given
// as half lengths: the thigh is scaled by 0.22 and centred 0.22 below the hip to cover 0.44 m.
Model humanoid(std::string_view pose_name, float t, const HumanoidStyle& style,
               std::string_view from_pose, float from_t, float weight) {
    const Pose p = blended(pose_name, t, style, from_pose, from_t, weight);
    Model m;
    const Color skin{0.85f, 0.68f, 0.55f, 1}, jacket{0.45f, 0.45f, 0.5f, 1},
        trousers{0.2f, 0.2f, 0.25f, 1};
    const Color hair{0.15f, 0.1f, 0.07f, 1};
    auto add = [&](Primitive prim, Mat4 local, const char* slot, Color c,
                   Surface surface = Surface::Cloth) {
        m.push_back({prim, local, slot, c, surface});
    };
    // With a dress the pelvis and thighs share the skirt's slot, so they take its colour and do
    // not show as trousers where they come through it.
    const char* legs = style.dress ? "dress" : "trousers";
    // Joints are balls as wide as the limbs meeting there, so a bent limb shows no gap.
    const Mat4 root = root_frame(p);
    const Mat4 spine = spine_frame(p);
    add(Primitive::Sphere, root * translate({0, 0.03f, 0}) * scale({0.34f, 0.24f, 0.22f}), legs,
        trousers);
    // Waist and chest as rounded blocks, shoulders wider than the hips.
    add(Primitive::Capsule, spine * translate({0, 0.17f, 0}) * scale({0.33f, 0.13f, 0.21f}),
        "jacket", jacket);
    add(Primitive::Capsule, spine * translate({0, 0.43f, 0}) * scale({0.43f, 0.16f, 0.25f}),
        "jacket", jacket);
    add(Primitive::Cube,
        spine * translate({0, 0.5f, 0.1f}) * rot_x(-8) * scale({0.1f, 0.22f, 0.04f}), "shirt",
        {0.85f, 0.85f, 0.85f, 1});
    if (style.dress) // the skirt, flared to the knees
        add(Primitive::Cylinder, root * translate({0, -0.2f, 0}) * scale({0.44f, 0.24f, 0.34f}),
            "dress", trousers);
    // The nod acts before the turn, so a head turned aside still nods along its own facing.
    Mat4 neck = spine * translate({0, 0.64f, 0}) * rot_y(p.head_turn) * rot_x(p.head);
    add(Primitive::Cylinder, neck * translate({0, 0.03f, 0}) * scale({0.1f, 0.05f, 0.1f}), "skin",
        skin, Surface::Skin);
    Mat4 head = neck * translate({0, 0.14f, 0.01f});
    add(Primitive::Sphere, head * scale({0.19f, 0.23f, 0.21f}), "skin", skin, Surface::Skin);
    add(Primitive::Sphere, head * translate({0, -0.055f, 0.025f}) * scale({0.13f, 0.11f, 0.14f}),
        "skin", skin, Surface::Skin);
    // The face: nose, eyes, brows, mouth and ears, large enough to read through the scope.
    if (style.close_up) {
        add(Primitive::Sphere, head * translate({0, -0.005f, 0.1f}) * scale({0.035f, 0.06f, 0.05f}),
            "skin", skin, Surface::Skin);
        // Eye, iris, brow and ear for one side per pass. The iris sits 9 mm ahead of the white,
        // which would otherwise cover it, and the ear's x of 2.3 * 0.042 = 0.097 puts it at the
        // side of the 0.19 m wide head.
        for (float x : {-0.042f, 0.042f}) {
            add(Primitive::Sphere,
                head * translate({x, 0.03f, 0.088f}) * scale({0.036f, 0.022f, 0.02f}), "",
                {0.92f, 0.9f, 0.86f, 1}, Surface::Plain);
            add(Primitive::Sphere,
                head * translate({x, 0.03f, 0.097f}) * scale({0.016f, 0.016f, 0.01f}), "eyes",
                {0.2f, 0.14f, 0.1f, 1}, Surface::Plain);
            add(Primitive::Cube,
                head * translate({x, 0.058f, 0.092f}) * rot_z(x > 0 ? -8.0f : 8.0f) *
                    scale({0.045f, 0.011f, 0.015f}),
                "hair", hair);
            add(Primitive::Sphere,
                head * translate({x * 2.3f, 0.0f, -0.005f}) * scale({0.025f, 0.055f, 0.035f}),
                "skin", skin, Surface::Skin);
        }
        add(Primitive::Cube, head * translate({0, -0.06f, 0.098f}) * scale({0.048f, 0.01f, 0.012f}),
            "", {0.5f, 0.25f, 0.22f, 1}, Surface::Plain);
    }
    // Hair: short, long, shaved or curly; under a cap when there is one.
    if (style.hair != 2 || style.cap)
        add(Primitive::Sphere,
            head * translate({0, 0.055f, -0.012f}) * scale({0.2f, 0.15f, 0.215f}), "hair", hair);
    // Drawn for each hair style. The shaved one, 2, goes without the fuller crown above, unless a
    // cap is worn and needs something under it.
    add(Primitive::Sphere, head * translate({0, 0.02f, -0.03f}) * scale({0.19f, 0.19f, 0.17f}),
        "hair", hair);
    if (style.hair == 1)
        add(Primitive::Cube, head * translate({0, -0.06f, -0.075f}) * scale({0.19f, 0.24f, 0.07f}),
            "hair", hair);
    if (style.hair == 3 && !style.cap)
        for (int k = 0; k < 7; ++k) {
            // Seven steps of 0.9 radians reach 5.4, which leaves a last gap of 0.88 before the
            // full circle, so the curls ring the head almost evenly.
            float a = static_cast<float>(k) * 0.9f;
            add(Primitive::Sphere,
                head *
                    translate({0.07f * std::cos(a), 0.1f + 0.015f * std::sin(a * 2),
                               0.06f * std::sin(a) - 0.02f}) *
                    scale(Vec3(0.08f)),
                "hair", hair);
        }
    if (style.cap) {
        add(Primitive::Sphere,
            head * translate({0, 0.07f, -0.005f}) * scale({0.215f, 0.14f, 0.225f}), "cap", jacket);
        add(Primitive::Cube,
            head * translate({0, 0.075f, 0.12f}) * rot_x(-8) * scale({0.17f, 0.015f, 0.09f}), "cap",
            jacket);
    }
    // The arm goes through the same shoulder, elbow and hand frames as held_weapon. A change made
    // to one path and not the other would part the weapon from the hand.
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? 1.0f : -1.0f; // 0 right (+X), 1 left
        const Mat4 shoulder = shoulder_frame(p, spine, s);
        add(Primitive::Sphere, shoulder * scale(Vec3(0.125f)), "jacket", jacket);
        add(Primitive::Capsule,
            shoulder * translate({0, -0.15f, 0}) * scale({0.105f, 0.15f, 0.105f}), "jacket",
            jacket);
        const Mat4 elbow = elbow_frame(p, shoulder, s);
        add(Primitive::Sphere, elbow * scale(Vec3(0.095f)), "jacket", jacket);
        add(Primitive::Capsule, elbow * translate({0, -0.13f, 0}) * scale({0.09f, 0.13f, 0.09f}),
            "jacket", jacket);
        const Mat4 hand = hand_frame(elbow);
        const char* hand_slot = "skin";
        Color hand_colour = skin;
        // A mitten of a hand: palm, fingers bent a little, thumb.
        add(Primitive::Sphere, hand * translate({0, 0.01f, 0}) * scale({0.05f, 0.05f, 0.05f}),
            hand_slot, hand_colour, Surface::Skin);
        add(Primitive::Cube, hand * translate({0, -0.04f, 0.005f}) * scale({0.03f, 0.085f, 0.075f}),
            hand_slot, hand_colour, Surface::Skin);
        if (style.close_up)
            add(Primitive::Cube,
                hand * translate({-0.003f * side, -0.095f, 0.02f}) * rot_z(side * -5) * rot_x(25) *
                    scale({0.028f, 0.05f, 0.07f}),
                hand_slot, hand_colour, Surface::Skin);
        if (style.close_up)
            add(Primitive::Capsule,
                hand * translate({0.01f * side, -0.035f, 0.045f}) * rot_x(40) *
                    scale({0.022f, 0.03f, 0.022f}),
                hand_slot, hand_colour, Surface::Skin);
        // A weapon of the person's own is drawn by its owner where `held_weapon` puts it.
        const bool own = style.carried == Carried::AsPosed;
        // Drawn once, on the right arm's pass. A weapon appears here just when the pose brings its
        // own; a phone is drawn whatever is carried.
        if (s == 0 && ((own && (p.rifle || p.pistol)) || p.phone)) {
            if (p.rifle || p.pistol) {
                const Mat4 at = p.rifle ? rifle_hold(p, spine) : pistol_hold(hand);
                // The weapon's parts go in with an empty slot, so names such as "metal" or "stock"
                // do not turn up among the person's slots.
                for (const ModelPart& part : named_model(p.rifle ? "rifle" : "pistol"))
                    add(part.mesh, at * part.local, "", part.colour, part.surface);
            } else {
                add(Primitive::Cube,
                    hand * translate({0, 0.02f, 0.03f}) * scale({0.06f, 0.12f, 0.02f}), "",
                    {0.05f, 0.05f, 0.05f, 1}, Surface::Glass);
            }
        }
        Mat4 hip = root * translate({0.1f * side, -0.05f, 0}) * rot_x(-p.hip[s]);
        add(Primitive::Sphere, hip * scale(Vec3(0.16f)), legs, trousers);
        add(Primitive::Capsule, hip * translate({0, -0.22f, 0}) * scale({0.15f, 0.22f, 0.15f}),
            legs, trousers);
        // The thigh is 0.45 m and the shin 0.44 m long, the lengths that the lift and leg angles
        // of the crouching and sitting poses are worked out for.
        Mat4 knee = hip * translate({0, -0.45f, 0}) * rot_x(-p.knee[s]);
        const char* shin = style.dress ? "skin" : "trousers";
        const Surface shin_surface = style.dress ? Surface::Skin : Surface::Cloth;
        add(Primitive::Sphere, knee * scale(Vec3(0.12f)), shin, style.dress ? skin : trousers,
            shin_surface);
        add(Primitive::Capsule, knee * translate({0, -0.21f, 0}) * scale({0.11f, 0.21f, 0.11f}),
            shin, style.dress ? skin : trousers, shin_surface);
        // Shoes: heel and a rounded toe.
        Mat4 ankle = knee * translate({0, -0.44f, 0});
        // There is no ankle joint: the shoe stays square to the shin and tilts with it.
        add(Primitive::Cube, ankle * translate({0, -0.005f, 0.02f}) * scale({0.1f, 0.07f, 0.17f}),
            "shoes", {0.08f, 0.06f, 0.05f, 1}, Surface::Plain);
        if (style.close_up)
            add(Primitive::Sphere,
                ankle * translate({0, -0.01f, 0.1f}) * scale({0.1f, 0.065f, 0.11f}), "shoes",
                {0.08f, 0.06f, 0.05f, 1}, Surface::Plain);
    }
    return m;
}

// Gives the weapon's matrix in the same space as humanoid's parts. It has to get the same
// arguments as the humanoid call it goes with, or the weapon will not be in the hands.
std::optional<Mat4> held_weapon(std::string_view pose_name, float t, const HumanoidStyle& style,
                                std::string_view from_pose, float from_t, float weight) {
    // No value also comes back at the end, when the pose has no weapon in it. In a blend from
    // walking to aiming that lasts until the weight reaches 0.5, so the caller has to cope with a
    // weapon that appears partway.
    if (style.carried == Carried::Nothing) return std::nullopt;
    const Pose p = blended(pose_name, t, style, from_pose, from_t, weight);
    const Mat4 spine = spine_frame(p);
    // The rifle is placed from the torso and the pistol from the right hand, which is why the
    // second needs the whole arm worked out.
    if (p.rifle) return rifle_hold(p, spine);
    if (p.pistol) return pistol_hold(hand_frame(elbow_frame(p, shoulder_frame(p, spine, 0), 0)));
    return std::nullopt;
}

namespace {

// The seven rifles' bodies: a wooden sporter, a thumbhole hunter, a skeleton chassis, a long-range
// stock with a raised cheek and monopod, a heavy rifle on a bipod, a compact carbine and a black
// precision rifle on a bipod. The receiver, bolt and barrel sit where the scope, muzzle and
// magazine parts expect them.
void rifle_body(Model& m, int style) {
    // In rifle space +Z is the muzzle end, +Y is up and the bore runs along y 0.03. A style
    // outside 0 to 6 still gives a whole rifle, since each choice below has a default.
    const Color black{0.08f, 0.08f, 0.09f, 1}, metal{0.3f, 0.32f, 0.35f, 1},
        wood{0.35f, 0.22f, 0.12f, 1};
    auto add = [&](Primitive prim, Mat4 local, Color c, const char* slot, Surface surface) {
        m.push_back({prim, local, slot, c, surface});
    };
    const bool chassis = style == 2 || style == 6, heavy = style == 4, compact = style == 5;
    // A radius, so the cylinders take it times 2 for their width; the rear part of the barrel
    // takes it times 2.4 and is a fifth thicker.
    const float barrel_r = heavy ? 0.017f : style == 3 || style == 6 ? 0.014f : 0.011f;
    const float barrel_end = 0.86f; // where the muzzle parts begin
    // Receiver and bolt.
    add(Primitive::Cylinder,
        translate({0, 0.03f, 0.1f}) * rot_x(90) * scale({0.046f, 0.13f, 0.046f}), black, "metal",
        Surface::Metal);
    add(Primitive::Cube, translate({0, 0.055f, 0.1f}) * scale({0.022f, 0.012f, 0.24f}), metal,
        "metal", Surface::Metal);
    add(Primitive::Cylinder,
        translate({0.045f, 0.035f, 0.02f}) * rot_z(90) * scale({0.01f, 0.03f, 0.01f}), metal,
        "bolt", Surface::Metal);
    add(Primitive::Sphere, translate({0.078f, 0.03f, 0.02f}) * scale({0.024f, 0.024f, 0.024f}),
        black, "bolt", Surface::Metal);
    // Barrel, thinner towards the crown.
    const float bl = barrel_end - 0.22f;
    // The two lengths have to meet and end at barrel_end. With bl 0.64 this one covers z 0.22 to
    // 0.604 and the next 0.604 to 0.86; each is centred on its span and scaled by half of it.
    add(Primitive::Cylinder,
        translate({0, 0.03f, 0.22f + bl * 0.3f}) * rot_x(90) *
            scale({barrel_r * 2.4f, bl * 0.3f, barrel_r * 2.4f}),
        black, "barrel", Surface::Metal);
    add(Primitive::Cylinder,
        translate({0, 0.03f, 0.22f + bl * 0.8f}) * rot_x(90) *
            scale({barrel_r * 2, bl * 0.2f, barrel_r * 2}),
        black, "barrel", Surface::Metal);
    // Trigger and guard.
    add(Primitive::Cube, translate({0, -0.035f, 0.02f}) * scale({0.012f, 0.012f, 0.09f}), black,
        "metal", Surface::Metal);
    add(Primitive::Cube,
        translate({0, -0.022f, 0.03f}) * rot_x(-15) * scale({0.006f, 0.03f, 0.008f}), metal,
        "metal", Surface::Metal);
    const Color stock_colour = chassis ? Color{0.18f, 0.19f, 0.2f, 1} : wood;
    const Surface stock_surface = chassis ? Surface::Metal : Surface::Plain;
    // Forend under the barrel.
    const float fore = compact ? 0.3f : style == 0 ? 0.34f : 0.4f;
    // Starts at z 0.12 for every style and grows forward from there, so a longer forend does not
    // move into the receiver.
    add(Primitive::Cube, translate({0, -0.005f, 0.12f + fore * 0.5f}) * scale({0.05f, 0.05f, fore}),
        stock_colour, "stock", stock_surface);
    if (chassis || style == 3) // a rail along the forend
        add(Primitive::Cube,
            translate({0, -0.036f, 0.16f + fore * 0.5f}) * scale({0.03f, 0.012f, fore * 0.8f}),
            black, "metal", Surface::Metal);
    // Grip: a swept wrist on the sporters, a near-upright pistol grip on the rest.
    const float grip_angle = style <= 1 ? 35.0f : 18.0f;
    add(Primitive::Cube,
        translate({0, -0.06f, -0.05f}) * rot_x(-grip_angle) * scale({0.04f, 0.11f, 0.05f}),
        stock_colour, "stock", stock_surface);
    // Butt.
    const float butt_len = compact ? 0.22f : 0.3f, butt_z = -0.09f - butt_len * 0.5f;
    // Either kind of butt begins at z -0.09 and grows backward, to -0.39, or to -0.31 on the
    // compact style.
    if (chassis) {
        // A frame: top and bottom bars, a post and a pad.
        add(Primitive::Cube, translate({0, 0.02f, butt_z}) * scale({0.03f, 0.025f, butt_len}),
            stock_colour, "stock", stock_surface);
        add(Primitive::Cube,
            translate({0, -0.07f, butt_z - 0.03f}) * rot_x(-8) *
                scale({0.03f, 0.022f, butt_len * 0.8f}),
            stock_colour, "stock", stock_surface);
        add(Primitive::Cube,
            translate({0, -0.03f, butt_z - butt_len * 0.45f}) * scale({0.03f, 0.11f, 0.03f}),
            stock_colour, "stock", stock_surface);
    } else {
        add(Primitive::Cube,
            translate({0, -0.02f, butt_z}) * rot_x(-4) *
                scale({0.045f, style == 1 ? 0.15f : 0.12f, butt_len}),
            stock_colour, "stock", stock_surface);
        add(Primitive::Cube, translate({0, 0.005f, -0.06f}) * scale({0.045f, 0.06f, 0.1f}),
            stock_colour, "stock", stock_surface);
    }
    // Placed from the butt's length, so the pad closes the rear end on the short butt as well as
    // the long one.
    add(Primitive::Cube,
        translate({0, -0.025f, butt_z - butt_len * 0.5f - 0.01f}) * scale({0.048f, 0.14f, 0.02f}),
        black, "pad", Surface::Plain);
    // On style 1 the rest is wood in the "stock" slot and so matches the stock; on 3 and 6 it is
    // black and belongs to the metal.
    if (style == 1 || style == 3 || style == 6) // a raised cheek rest
        add(Primitive::Cube,
            translate({0, 0.06f, butt_z + 0.02f}) * scale({0.04f, 0.03f, butt_len * 0.6f}),
            style == 1 ? wood : black, style == 1 ? "stock" : "metal", Surface::Plain);
    if (style == 3) // monopod under the butt
        add(Primitive::Cylinder,
            translate({0, -0.12f, butt_z - 0.06f}) * scale({0.012f, 0.04f, 0.012f}), black, "metal",
            Surface::Metal);
    if (heavy || style == 6) // bipod legs, folded forward
        for (float side : {-1.0f, 1.0f})
            add(Primitive::Cylinder,
                translate({0.025f * side, -0.06f, 0.47f}) * rot_x(62) * rot_z(side * 8) *
                    scale({0.01f, 0.12f, 0.01f}),
                black, "metal", Surface::Metal);
}

// A limb from a to b: a capsule of `width` along the segment.
Mat4 limb(Vec3 a, Vec3 b, float width) {
    // The two ends must differ: a segment of no length has no direction to normalise and would
    // fill the matrix with NaN.
    const Vec3 y = glm::normalize(b - a);
    // The helper axis must not be parallel to the limb, or the cross product vanishes. World up
    // serves until the limb is within about 25 degrees of vertical, and then X takes over.
    const Vec3 x =
        glm::normalize(glm::cross(std::fabs(y.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), y));
    const Vec3 z = glm::cross(x, y);
    Mat4 m(1.0f);
    m[0] = Vec4(x * width, 0);
    // Half the length, because the capsule is stretched to both sides of its middle, which the
    // last column puts halfway between the ends.
    m[1] = Vec4(y * (glm::length(b - a) * 0.5f), 0);
    m[2] = Vec4(z * width, 0);
    m[3] = Vec4((a + b) * 0.5f, 1);
    return m;
}

// 0 before a, 1 after b, eased between.
float ease(float a, float b, float t) {
    // Needs a below b, since it divides by their distance. One call minus a later one makes a hump
    // that rises, holds at 1 and falls again, which is how the moves in rifle_motion begin and
    // end.
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// The right hand's palm on the grip, the point its other places are given by.
constexpr Vec3 palm_on_grip{0.012f, -0.065f, -0.06f};
// Where the sleeve of each arm goes back past the camera.
constexpr Vec3 right_elbow{0.16f, -0.3f, -0.55f}, left_elbow{-0.22f, -0.32f, -0.05f};
// The bolt turns about the bore.
constexpr Vec3 bore{0, 0.03f, 0};

// The right hand moved so its palm is at `at`, turned by `turn`.
Mat4 hand_at(Vec3 at, const Quat& turn) {
    // The hand's parts are modelled already gripping the rifle, so the palm is first taken to the
    // origin, turned there and then moved. With `at` on the grip and no turn the result is the
    // identity.
    return translate(at) * glm::mat4_cast(turn) * translate(-palm_on_grip);
}

// The hand between the grip (w 0) and `place` (w 1), lifted a little on the way.
Mat4 hand_between(const Mat4& place, float w) {
    // `place` must be a rotation and a shift without scale, because its upper part is read as a
    // quaternion.
    const Vec3 to = Vec3(place * Vec4(palm_on_grip, 1));
    const Quat turn = glm::quat_cast(glm::mat3(place));
    // The sine is 0 at both ends and 1 halfway, so the hand arcs up to 2 cm outward and 1.5 cm up,
    // around the rifle, without missing its start or goal.
    const Vec3 at = glm::mix(palm_on_grip, to, w) + Vec3(0.02f, 0.015f, 0) * std::sin(w * pi);
    return hand_at(at, glm::slerp(Quat(1, 0, 0, 0), turn, w));
}

} // namespace

// Turns the progress through one action, t from 0 to 1 and clamped to it, into matrices for the
// moving pieces. These pose names are separate from the ones in humanoid_poses. Any other name
// gives a RifleMotion as it is constructed, and an action sets just the members it moves.
RifleMotion rifle_motion(std::string_view pose, float t) {
    RifleMotion m;
    t = std::clamp(t, 0.0f, 1.0f);
    // The rifle turns about the butt in the shoulder.
    const Vec3 shoulder{0, -0.02f, -0.2f};
    auto about_shoulder = [&](const Mat4& r) {
        return translate(shoulder) * r * translate(-shoulder);
    };
    if (pose == "rifle_shoot") {
        // A sharp kick up and back within the first frames, settling by the end of the state.
        const float settle = 1 - ease(0.08f, 1.0f, t);
        // The kick grows to full at t 0.08: 1 cm up, 6 cm back and the muzzle 7 degrees up.
        // Squaring settle lets most of it go early: at t 0.54 settle is 0.5, so k is 0.25 and 1.75
        // degrees are left. It is exactly 0 at t 1.
        const float k = std::min(1.0f, t / 0.08f) * settle * settle;
        m.rifle = translate({0, 0.01f * k, -0.06f * k}) * about_shoulder(rot_x(-7 * k));
    } else if (pose == "rifle_bolt") {
        // Reach for the handle, lift it, draw it back (the case flies), push it home, turn it
        // down, and back to the grip.
        const float lift = 60 * (ease(0.14f, 0.26f, t) - ease(0.6f, 0.72f, t));
        // The bolt moves back from 0.26 to 0.4, stays open until 0.46 and is home at 0.6. The
        // handle is fully up by 0.26 and starts down at 0.6, so the slide and the turn do not
        // overlap; keep those times together when changing one.
        const float back = -0.09f * (ease(0.26f, 0.4f, t) - ease(0.46f, 0.6f, t));
        // Turning about the bore swings the knob on a circle: at 60 degrees its x goes from 0.078
        // to 0.039 and it rises by 6.8 cm. The slide is applied after the turn and runs straight
        // back along the barrel.
        m.bolt = translate({0, 0, back}) * translate(bore) * rot_z(lift) * translate(-bore);
        // Fingers and thumb pinch the knob from behind and to the right; the hand follows the
        // knob up and back but turns only a little with it, as a wrist does.
        const Vec3 knob{0.078f, 0.03f, 0.02f};
        // `knob` repeats the centre of the bolt's ball in rifle_body. If the ball is moved there,
        // this has to follow or the hand will close on air.
        const Vec3 moved = Vec3(m.bolt * Vec4(knob, 1));
        const Mat4 on_knob =
            translate(moved - knob) *
            hand_at(knob + Vec3(0.03f, -0.02f, -0.045f),
                    glm::quat_cast(glm::mat3(rot_z(lift * 0.3f - 25) * rot_y(-15))));
        // The hand arrives at 0.14, when the handle starts to lift, and lets go at 0.74, just
        // after it is down at 0.72.
        const float w = ease(0.0f, 0.14f, t) - ease(0.74f, 0.88f, t);
        m.right_hand = hand_between(on_knob, w);
        // The rifle cants a little toward the working hand.
        m.rifle = about_shoulder(rot_z(-4 * w));
    } else if (pose == "rifle_reload") {
        // The rifle is fully tilted at 0.12 and starts back at 0.86, after the hand has returned
        // to the grip at 0.84.
        const float tilt = ease(0.0f, 0.12f, t) - ease(0.86f, 1.0f, t);
        // Raised and rolled so the magazine well comes into view.
        m.rifle = translate({-0.04f * tilt, 0.07f * tilt, 0}) *
                  about_shoulder(rot_z(-14 * tilt) * rot_x(-3 * tilt));
        // The hand cups the magazine's floor plate and pulls the empty one free; it falls away
        // while the hand fetches a full one from below and pushes it home.
        float drop = 0;
        // Up to 0.26 the magazine in the rifle is still the old one, eased 3 cm out once the hand
        // has reached it at 0.2.
        if (t < 0.26f) {
            drop = -0.03f * ease(0.2f, 0.26f, t);
            m.magazine = translate({0, drop, 0});
        } else {
            // From here two magazines exist. The old one takes over at the same 3 cm, so the
            // change does not show, and then falls with the square of time as a dropped thing
            // does: 0.38 m down at t 0.38 and 1.43 m at 0.5. It tumbles about the point (0, -0.1,
            // 0.12), inside the magazine, and not about the rifle's origin.
            const float fall = std::clamp((t - 0.26f) / 0.24f, 0.0f, 1.0f);
            m.old_magazine = translate({0, -0.03f - 1.4f * fall * fall, 0.05f * fall}) *
                             translate({0, -0.1f, 0.12f}) * rot_x(30 * fall) *
                             translate({0, 0.1f, -0.12f});
            m.old_magazine_shown = t < 0.5f;
            // Down out of sight with the emptied hand, then up with the new one.
            drop = t < 0.42f
                       ? -0.42f * ease(0.26f, 0.42f, t)
                       : -0.42f + 0.395f * ease(0.46f, 0.64f, t) + 0.025f * ease(0.64f, 0.7f, t);
            // Until 0.42 the new magazine is parked 5 m below, so that it does not show while the
            // hand goes down. It then rises from -0.42 to -0.025 at t 0.64, and a short last push
            // to 0 at 0.7 seats it.
            m.magazine = t < 0.42f ? translate({0, -5, 0}) : translate({0, drop, 0});
        }
        // The same drop moves the hand and the new magazine, so they rise as one. The turn does
        // not change along the way.
        const Mat4 on_magazine =
            translate({0, drop, 0}) *
            hand_at({0.015f, -0.23f, 0.12f}, glm::quat_cast(glm::mat3(rot_z(20) * rot_x(-25))));
        // The hand leaves at 0.7, the moment the magazine is seated; an earlier start would pull
        // it off a magazine still on its way in.
        const float w = ease(0.08f, 0.2f, t) - ease(0.7f, 0.84f, t);
        m.right_hand = hand_between(on_magazine, w);
    }
    return m;
}

// Gloved hands on the grip and under the forend, sleeves running back past the camera.
Model held_hands(const RifleMotion& motion) {
    Model m;
    const Color glove{0.13f, 0.12f, 0.11f, 1}, sleeve{0.26f, 0.29f, 0.22f, 1};
    auto add = [&](Primitive prim, Mat4 local, const char* slot, Color c) {
        m.push_back({prim, local, slot, c, Surface::Cloth});
    };
    // The trigger hand is modelled on the grip and moved by this matrix, so the identity leaves it
    // there. The other hand and its sleeve take nothing from the motion and stay on the forend.
    const Mat4& hand = motion.right_hand;
    // The trigger hand: palm round the grip, fingers ahead of it, the thumb over the wrist.
    add(Primitive::Sphere,
        hand * translate(palm_on_grip) * rot_x(-18) * scale({0.075f, 0.1f, 0.085f}), "gloves",
        glove);
    add(Primitive::Cube,
        hand * translate({0, -0.055f, -0.012f}) * rot_x(-18) * scale({0.05f, 0.075f, 0.03f}),
        "gloves", glove);
    add(Primitive::Capsule,
        hand * translate({0.03f, 0.0f, -0.05f}) * rot_x(80) * scale({0.022f, 0.03f, 0.022f}),
        "gloves", glove);
    // The wrist moves with the hand while the elbow stays fixed, so the sleeve is laid anew
    // between them and stretches as the hand reaches out.
    const Vec3 wrist = Vec3(hand * Vec4(0.02f, -0.09f, -0.1f, 1));
    add(Primitive::Capsule, limb(wrist, right_elbow, 0.085f), "sleeves", sleeve);
    // A short cuff that moves rigidly with the hand and covers the joint where the sleeve changes
    // its angle.
    add(Primitive::Cylinder,
        hand * limb({0.018f, -0.085f, -0.09f}, {0.035f, -0.11f, -0.14f}, 0.075f), "sleeves",
        sleeve);
    // The other hand cradling the forend.
    add(Primitive::Sphere, translate({-0.005f, -0.05f, 0.36f}) * scale({0.08f, 0.05f, 0.11f}),
        "gloves", glove);
    for (float x : {-0.032f, 0.032f})
        add(Primitive::Cube, translate({x, -0.02f, 0.37f}) * scale({0.016f, 0.05f, 0.08f}),
            "gloves", glove);
    add(Primitive::Capsule, limb({-0.02f, -0.08f, 0.33f}, left_elbow, 0.08f), "sleeves", sleeve);
    return m;
}

namespace {} // namespace

// Looks a model up by name and gives an empty one for a name it does not know. `variant` picks the
// grade or style of the separate rifle parts, and `t` turns the helicopter's blades.
Model named_model(std::string_view name, float t, int variant) {
    Model m;
    auto add = [&](Primitive prim, Mat4 local, Color c, const char* slot = "",
                   Surface surface = Surface::Plain) {
        m.push_back({prim, local, slot, c, surface});
    };
    const Color black{0.08f, 0.08f, 0.09f, 1}, metal{0.3f, 0.32f, 0.35f, 1},
        glass{0.35f, 0.5f, 0.6f, 1};
    if (name == "rifle" || name == "rifle_long") {
        // The rifle people carry: a body with a mid scope, a bare crown and a magazine.
        for (const char* part : {"rifle_body", "rifle_scope", "rifle_muzzle", "rifle_magazine"}) {
            // The whole rifle is put together from the same parts that can be asked for singly,
            // with scope level 1 and variant 0 of the rest. The calls go one level deep, since no
            // part name leads back here.
            Model piece = named_model(part, t, std::string_view(part) == "rifle_scope" ? 1 : 0);
            // Applied outside each part's own matrix, so the parts move apart along with their
            // growth and stay joined: the muzzle's end goes from z 0.95 to 1.09, while widths and
            // heights stay as they are.
            Mat4 stretch = name == "rifle_long" ? scale({1, 1, 1.15f}) : Mat4(1.0f);
            for (ModelPart& p : piece)
                m.push_back({p.mesh, stretch * p.local, p.slot, p.colour, p.surface});
        }
    } else if (name == "car" || name == "van") {
        // A body with bumpers, a cabin of glass under its roof, lamps front and back, and wheels
        // with hubs in their arches.
        const bool van = name == "van";
        // Bumpers and lamps are placed from half the length, so they follow the body's ends for
        // both vehicles. The front is at +Z.
        const float len = van ? 4.8f : 4.2f, half = len * 0.5f;
        const Color body{0.7f, 0.1f, 0.1f, 1}, lamp{1.0f, 0.95f, 0.8f, 1},
            tail{0.8f, 0.08f, 0.05f, 1};
        add(Primitive::Cube, translate({0, 0.62f, 0}) * scale({1.8f, 0.55f, len}), body, "body",
            Surface::Metal);
        add(Primitive::Cube, translate({0, 0.42f, half + 0.02f}) * scale({1.82f, 0.2f, 0.12f}),
            black, "trim");
        add(Primitive::Cube, translate({0, 0.42f, -half - 0.02f}) * scale({1.82f, 0.2f, 0.12f}),
            black, "trim");
        if (van) {
            add(Primitive::Cube, translate({0, 1.45f, -0.35f}) * scale({1.78f, 1.1f, 3.9f}), body,
                "body", Surface::Metal);
            add(Primitive::Cube, translate({0, 1.35f, 1.65f}) * scale({1.7f, 0.7f, 0.9f}), glass,
                "glass", Surface::Glass);
            add(Primitive::Cube, translate({0, 1.8f, 1.65f}) * scale({1.74f, 0.18f, 0.92f}), body,
                "body", Surface::Metal);
        } else {
            add(Primitive::Cube,
                translate({0, 1.12f, -0.2f}) * rot_x(0) * scale({1.62f, 0.48f, 2.2f}), glass,
                "glass", Surface::Glass);
            add(Primitive::Cube, translate({0, 1.38f, -0.25f}) * scale({1.6f, 0.06f, 1.7f}), body,
                "body", Surface::Metal);
            for (float x : {-0.79f, 0.79f})
                add(Primitive::Cube, translate({x, 1.12f, -0.2f}) * scale({0.05f, 0.5f, 0.08f}),
                    body, "body", Surface::Metal);
        }
        // The lamps stand 15 mm out of the body's end faces; set flush they would share a plane
        // with the paint and flicker.
        for (float x : {-0.62f, 0.62f}) {
            add(Primitive::Cube, translate({x, 0.7f, half + 0.005f}) * scale({0.34f, 0.14f, 0.02f}),
                lamp, "lights", Surface::Glow);
            add(Primitive::Cube,
                translate({x, 0.75f, -half - 0.005f}) * scale({0.3f, 0.12f, 0.02f}), tail,
                "tail_lights", Surface::Glow);
        }
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.35f, 1.35f}) {
                // The van's axles are spread by 1.15, to z 1.55, to suit its longer body. With the
                // centre at 0.35 m and a width of 0.68 m the tyre ends 1 cm above the ground.
                const Vec3 at{x, 0.35f, z * (van ? 1.15f : 1.0f)};
                add(Primitive::Cylinder, translate(at) * rot_z(90) * scale({0.68f, 0.12f, 0.68f}),
                    black, "tyre");
                // A little narrower than the tyre but moved 2 cm outward, so it shows on the outer
                // side, 1.5 cm proud, and stays hidden on the inner one.
                add(Primitive::Cylinder,
                    translate(at + Vec3(x > 0 ? 0.02f : -0.02f, 0, 0)) * rot_z(90) *
                        scale({0.38f, 0.115f, 0.38f}),
                    metal, "hub", Surface::Metal);
            }
    } else if (name == "rifle_body") {
        rifle_body(m, variant);
    } else if (name == "hands") {
        m = held_hands({});
    } else if (name == "rifle_scope") {
        // Longer and wider tubes with bigger objective bells with each level; two rings on a rail.
        const float v = static_cast<float>(variant);
        // `len` is half the tube's length and `r` its full width. From variant 0 to 3 the tube
        // grows from 30 to 51 cm and from 32 to 44 mm, and the other pieces are placed from these
        // two, so they stay on its ends and sides.
        const float len = 0.15f + 0.035f * v, r = 0.032f + 0.004f * v;
        const Vec3 at{0, 0.11f, 0.1f};
        add(Primitive::Cylinder, translate(at) * rot_x(90) * scale({r, len, r}), black, "scope");
        add(Primitive::Cylinder,
            translate(at + Vec3(0, 0, len + 0.03f)) * rot_x(90) *
                scale({r * (1.5f + 0.12f * v), 0.035f, r * (1.5f + 0.12f * v)}),
            black, "scope");
        add(Primitive::Cylinder,
            translate(at + Vec3(0, 0, len - 0.01f)) * rot_x(90) *
                scale({r * 1.25f, 0.02f, r * 1.25f}),
            black, "scope");
        add(Primitive::Cylinder,
            translate(at - Vec3(0, 0, len + 0.02f)) * rot_x(90) *
                scale({r * 1.25f, 0.035f, r * 1.25f}),
            black, "scope");
        // The bell ends at len + 0.065, so the lens lies 1 mm in front of it and is not buried in
        // the solid cylinder.
        add(Primitive::Disc,
            translate(at + Vec3(0, 0, len + 0.066f)) * rot_x(90) * scale({r * 2.6f, 1, r * 2.6f}),
            {0.25f, 0.4f, 0.55f, 1}, "lens", Surface::Glass);
        for (float z : {-0.05f, 0.07f}) {
            add(Primitive::Cylinder,
                translate(at + Vec3(0, 0, z)) * rot_x(90) * scale({r * 1.3f, 0.01f, r * 1.3f}),
                metal, "rings", Surface::Metal);
            add(Primitive::Cube,
                translate(at + Vec3(0, -r * 0.5f - 0.012f, z)) * scale({0.016f, 0.026f, 0.02f}),
                metal, "rings", Surface::Metal);
        }
        add(Primitive::Cylinder,
            translate(at + Vec3(0, r * 0.5f + 0.01f, 0.01f)) *
                scale({0.018f + 0.003f * v, 0.01f, 0.018f + 0.003f * v}),
            metal, "turret", Surface::Metal);
        // The lowest level has just the top turret; the side one comes with variant 1.
        if (variant >= 1)
            add(Primitive::Cylinder,
                translate(at + Vec3(r * 0.5f + 0.01f, 0, 0.01f)) * rot_z(90) *
                    scale({0.016f, 0.01f, 0.016f}),
                metal, "turret", Surface::Metal);
        if (variant == 3) // a sunshade ahead of the bell
            add(Primitive::Cylinder,
                translate(at + Vec3(0, 0, len + 0.1f)) * rot_x(90) *
                    scale({r * 1.75f, 0.04f, r * 1.75f}),
                black, "scope");
    } else if (name == "rifle_muzzle") {
        // A bare crown, a brake, a longer brake, a suppressor.
        float len = variant == 3 ? 0.13f : 0.05f + 0.04f * static_cast<float>(variant);
        // Starts at z 0.85, 1 cm inside the barrel's end at 0.86, so no gap shows. `len` is a half
        // length: the pieces are 10, 18, 26 and 26 cm long, the suppressor no longer than the long
        // brake but plain, without the crossbars.
        float r = variant == 3 ? 0.045f : 0.035f + 0.005f * static_cast<float>(variant);
        add(Primitive::Cylinder,
            translate({0, 0.03f, 0.85f + len}) * rot_x(90) * scale({r, len, r}),
            variant == 3 ? Color{0.2f, 0.2f, 0.22f, 1} : black, "muzzle");
        // Two bars for variant 1 and three for variant 2, 5 cm apart from z 0.86 on.
        if (variant == 1 || variant == 2)
            for (int k = 0; k < variant + 1; ++k)
                add(Primitive::Cube,
                    translate({0, 0.03f, 0.86f + 0.05f * static_cast<float>(k)}) *
                        scale({0.09f, 0.012f, 0.012f}),
                    metal, "muzzle");
    } else if (name == "rifle_magazine") {
        // Depths of 10, 14, 18 and 22 cm. The centre goes down by half the depth, so the top stays
        // at y -0.05 and a bigger magazine grows downward out of the rifle.
        float depth = 0.1f + 0.04f * static_cast<float>(variant);
        add(Primitive::Cube,
            translate({0, -0.05f - depth * 0.5f, 0.12f}) * rot_x(variant >= 2 ? -12.0f : 0.0f) *
                scale({0.04f, depth, 0.08f}),
            variant == 3 ? Color{0.25f, 0.3f, 0.2f, 1} : metal, "magazine");
    } else if (name == "rifle_ammo") {
        // Brass, silver, copper-tipped, red-tipped rounds in a row above the magazine.
        const Color tips[] = {{0.8f, 0.62f, 0.25f, 1},
                              {0.75f, 0.75f, 0.78f, 1},
                              {0.72f, 0.4f, 0.2f, 1},
                              {0.8f, 0.1f, 0.1f, 1}};
        // Clamped because it indexes the four colours: a variant below 0 or above 3 takes the
        // nearest one.
        Color tip = tips[std::clamp(variant, 0, 3)];
        for (int k = 0; k < 3; ++k) {
            Mat4 at = translate({0.0f, 0.0f, 0.06f + 0.035f * static_cast<float>(k)});
            add(Primitive::Cylinder, at * scale({0.012f, 0.015f, 0.012f}), {0.8f, 0.62f, 0.25f, 1},
                "ammo");
            add(Primitive::Sphere, at * translate({0, 0.018f, 0}) * scale({0.022f, 0.03f, 0.022f}),
                tip, "ammo");
        }
    } else if (name == "pistol") {
        add(Primitive::Cube, translate({0, 0, 0.05f}) * scale({0.04f, 0.06f, 0.2f}), black, "body");
        add(Primitive::Cube,
            translate({0, -0.07f, -0.02f}) * rot_x(-15) * scale({0.035f, 0.12f, 0.05f}), black,
            "grip");
    } else if (name == "bullet" || name == "shell") {
        Color brass{0.8f, 0.62f, 0.25f, 1};
        add(Primitive::Cylinder, rot_x(90) * scale({0.02f, 0.03f, 0.02f}), brass, "case");
        // A shell is the empty case; a bullet is the same case with its tip.
        if (name == "bullet")
            add(Primitive::Sphere, translate({0, 0, 0.035f}) * scale({0.02f, 0.02f, 0.035f}),
                {0.55f, 0.35f, 0.2f, 1}, "tip");
    } else if (name == "bike") {
        add(Primitive::Cube, translate({0, 0.7f, 0}) * scale({0.3f, 0.35f, 1.4f}),
            {0.1f, 0.2f, 0.6f, 1}, "body");
        for (float z : {-0.7f, 0.7f})
            add(Primitive::Cylinder,
                translate({0, 0.35f, z}) * rot_z(90) * scale({0.68f, 0.06f, 0.68f}), black, "tyre");
    } else if (name == "helicopter") {
        const Color hull{0.25f, 0.3f, 0.2f, 1};
        add(Primitive::Sphere, translate({0, 1.4f, 0}) * scale({2.2f, 2.0f, 4.0f}), hull, "body",
            Surface::Metal);
        add(Primitive::Sphere, translate({0, 1.55f, 1.25f}) * scale({1.9f, 1.3f, 1.6f}), glass,
            "glass", Surface::Glass);
        add(Primitive::Cube, translate({0, 1.8f, -3.5f}) * scale({0.3f, 0.4f, 3.5f}), hull, "body",
            Surface::Metal);
        add(Primitive::Cube, translate({0, 2.3f, -5.1f}) * scale({0.12f, 1.1f, 0.6f}), hull, "body",
            Surface::Metal);
        for (float x : {-0.8f, 0.8f}) {
            add(Primitive::Cylinder,
                translate({x, 0.12f, 0}) * rot_x(90) * scale({0.1f, 1.5f, 0.1f}), black, "skids",
                Surface::Metal);
            for (float z : {-0.7f, 0.7f})
                add(Primitive::Cube,
                    translate({x * 0.8f, 0.35f, z}) * rot_z(x > 0 ? -25.0f : 25.0f) *
                        scale({0.06f, 0.5f, 0.06f}),
                    black, "skids", Surface::Metal);
        }
        add(Primitive::Cylinder, translate({0, 2.45f, 0}) * scale({0.15f, 0.12f, 0.15f}), black, "",
            Surface::Metal);
        // Four turns of the main rotor for each unit of t, and six of the tail rotor at 1.5 times
        // the angle. Both are whole numbers, so the blades line up again when t wraps from 1 to 0.
        float angle = t * 360.0f * 4.0f;
        // Two bars of 9 m, crossed at right angles, make the four blades.
        for (float a : {0.0f, 90.0f})
            add(Primitive::Cube,
                translate({0, 2.55f, 0}) * rot_y(angle + a) * scale({0.25f, 0.04f, 9.0f}), black,
                "rotor");
        add(Primitive::Cube,
            translate({0.2f, 2.3f, -5.3f}) * rot_x(angle * 1.5f) * scale({0.03f, 1.4f, 0.12f}),
            black, "rotor");
        add(Primitive::Sphere, translate({0, 0.85f, 1.9f}) * scale(Vec3(0.15f)), {1, 0.3f, 0.2f, 1},
            "lights", Surface::Glow);
    } else if (name == "dog") {
        add(Primitive::Capsule, translate({0, 0.45f, 0}) * rot_x(90) * scale({0.3f, 0.35f, 0.3f}),
            {0.45f, 0.3f, 0.15f, 1}, "fur");
        add(Primitive::Sphere, translate({0, 0.65f, 0.45f}) * scale({0.22f, 0.22f, 0.3f}),
            {0.45f, 0.3f, 0.15f, 1}, "fur");
        for (float x : {-0.1f, 0.1f})
            for (float z : {-0.25f, 0.25f})
                add(Primitive::Capsule, translate({x, 0.18f, z}) * scale({0.07f, 0.18f, 0.07f}),
                    {0.45f, 0.3f, 0.15f, 1}, "fur");
    } else if (name == "building") {
        // Floors, windows, doors and shop fronts come from the facade surface, laid out in metres
        // on the scaled box.
        add(Primitive::Cube, translate({0, 0.5f, 0}), {0.62f, 0.58f, 0.52f, 1}, "wall",
            Surface::Facade);
    } else if (name == "lamp") {
        // The cylinder's half height equals the height of its centre, so the post stands on the
        // ground and reaches 4 m; the barrel below is placed in the same way.
        add(Primitive::Cylinder, translate({0, 2.0f, 0}) * scale({0.12f, 2.0f, 0.12f}), metal);
        add(Primitive::Sphere, translate({0, 4.1f, 0}) * scale({0.35f, 0.25f, 0.35f}),
            {1.0f, 0.95f, 0.7f, 1}, "light", Surface::Glow);
    } else if (name == "bench") {
        add(Primitive::Cube, translate({0, 0.45f, 0}) * scale({1.6f, 0.08f, 0.45f}),
            {0.45f, 0.3f, 0.15f, 1});
        add(Primitive::Cube, translate({0, 0.75f, -0.2f}) * scale({1.6f, 0.4f, 0.06f}),
            {0.45f, 0.3f, 0.15f, 1});
        for (float x : {-0.7f, 0.7f})
            add(Primitive::Cube, translate({x, 0.22f, 0}) * scale({0.08f, 0.45f, 0.4f}), metal);
    } else if (name == "barrel") {
        add(Primitive::Cylinder, translate({0, 0.45f, 0}) * scale({0.6f, 0.45f, 0.6f}),
            {0.75f, 0.15f, 0.1f, 1}, "body");
    } else if (name == "wall") {
        // A box of one unit lifted by half, so its base is at y 0: scaling it by a width, height
        // and depth makes a wall of that size still standing on the ground.
        add(Primitive::Cube, translate({0, 0.5f, 0}), {0.6f, 0.55f, 0.5f, 1}, "wall");
    } else if (name == "tree") {
        add(Primitive::Cylinder, translate({0, 1.2f, 0}) * scale({0.3f, 1.2f, 0.3f}),
            {0.35f, 0.25f, 0.15f, 1});
        // The crown's lower edge is at 3.2 - 1.3 = 1.9 m and the trunk ends at 2.4 m, so the two
        // overlap and no gap shows between them.
        add(Primitive::Sphere, translate({0, 3.2f, 0}) * scale({2.4f, 2.6f, 2.4f}),
            {0.2f, 0.45f, 0.2f, 1}, "leaves");
    }
    return m;
}

} // namespace veltrane::desktop
