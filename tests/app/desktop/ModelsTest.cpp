#include "app/desktop/Models.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace veltrane;
using namespace veltrane::desktop;

namespace {

Vec3 point(const Mat4& m, Vec3 p = Vec3(0)) {
    return Vec3(m * Vec4(p, 1));
}

// The bolt knob of the rifle body, closed, in the body's space.
const Vec3 knob{0.078f, 0.03f, 0.02f};

// The centre of the first glove part (the trigger hand's palm) and of the left hand's.
Vec3 right_palm(const Model& hands) {
    return point(hands.front().local);
}
Vec3 left_palm(const Model& hands) {
    for (const ModelPart& p : hands)
        if (p.slot == "gloves" && point(p.local).z > 0.3f) return point(p.local);
    return Vec3(0);
}

} // namespace

TEST(HeldRifle, AtRestOrInAnUnknownPoseNothingMoves) {
    for (const char* pose : {"rifle_idle", "idle", ""}) {
        const RifleMotion m = rifle_motion(pose, 0.5f);
        EXPECT_EQ(m.rifle, Mat4(1.0f)) << pose;
        EXPECT_EQ(m.bolt, Mat4(1.0f)) << pose;
        EXPECT_EQ(m.right_hand, Mat4(1.0f)) << pose;
        EXPECT_EQ(m.magazine, Mat4(1.0f)) << pose;
        EXPECT_FALSE(m.old_magazine_shown) << pose;
    }
    // The hands of the shop and the gallery are the hands at rest.
    const Model still = named_model("hands"), rest = held_hands({});
    ASSERT_EQ(still.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(still[i].local, rest[i].local);
}

TEST(HeldRifle, AShotKicksTheMuzzleUpAndBackThenSettles) {
    const Vec3 muzzle{0, 0.03f, 0.9f};
    const Vec3 kicked = point(rifle_motion("rifle_shoot", 0.08f).rifle, muzzle);
    EXPECT_GT(kicked.y, muzzle.y + 0.05f);
    EXPECT_LT(kicked.z, muzzle.z - 0.03f);
    const Vec3 later = point(rifle_motion("rifle_shoot", 0.5f).rifle, muzzle);
    EXPECT_LT(later.y, kicked.y);
    EXPECT_GT(later.y, muzzle.y);
    EXPECT_NEAR(glm::distance(point(rifle_motion("rifle_shoot", 1).rifle, muzzle), muzzle), 0,
                1e-4f);
}

TEST(HeldRifle, TheRightHandWorksTheBoltInItsOrder) {
    // Normalised bolt time, the knob's expected rise and draw, and whether the hand holds it.
    struct Case {
        float t;
        bool lifted, drawn, in_hand;
    };
    const Case cases[] = {
        {0.0f, false, false, false}, {0.2f, true, false, true},  {0.35f, true, true, true},
        {0.5f, true, true, true},    {0.66f, true, false, true}, {0.9f, false, false, false},
        {1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        const RifleMotion m = rifle_motion("rifle_bolt", c.t);
        const Vec3 k = point(m.bolt, knob);
        EXPECT_EQ(k.y > knob.y + 0.02f, c.lifted) << "t " << c.t;
        EXPECT_EQ(k.z < knob.z - 0.03f, c.drawn) << "t " << c.t;
        const Model hands = held_hands(m);
        const float reach = glm::distance(right_palm(hands), k);
        EXPECT_EQ(reach < 0.08f, c.in_hand) << "t " << c.t << " reach " << reach;
        // The left hand stays under the forend throughout.
        EXPECT_NEAR(glm::distance(left_palm(hands), left_palm(held_hands({}))), 0, 1e-5f);
    }
    // Drawn back by the time the case flies (a third of the way through).
    EXPECT_LT(point(rifle_motion("rifle_bolt", 0.36f).bolt, knob).z, knob.z - 0.06f);
}

TEST(HeldRifle, AReloadDropsTheEmptyMagazineAndSeatsAFullOne) {
    const Vec3 well{0, -0.12f, 0.12f};
    // The magazine in the well at the start and the end, out of it in between.
    EXPECT_NEAR(glm::distance(point(rifle_motion("rifle_reload", 0).magazine, well), well), 0,
                1e-5f);
    EXPECT_NEAR(glm::distance(point(rifle_motion("rifle_reload", 1).magazine, well), well), 0,
                1e-5f);
    const RifleMotion falling = rifle_motion("rifle_reload", 0.35f);
    ASSERT_TRUE(falling.old_magazine_shown);
    EXPECT_LT(point(falling.old_magazine, well).y, well.y - 0.1f);
    const RifleMotion coming = rifle_motion("rifle_reload", 0.55f);
    EXPECT_FALSE(coming.old_magazine_shown);
    const Vec3 held = point(coming.magazine, well);
    EXPECT_LT(held.y, well.y - 0.05f);
    // The hand brings it: the palm just under the new magazine.
    const Vec3 palm = right_palm(held_hands(coming));
    EXPECT_NEAR(palm.x, held.x, 0.05f);
    EXPECT_NEAR(palm.z, held.z, 0.05f);
    EXPECT_LT(palm.y, held.y);
    EXPECT_GT(palm.y, held.y - 0.2f);
}

namespace {

// The palms of a humanoid's hands, right (+X) first: the skin spheres as wide as a hand.
std::vector<Vec3> palms(const Model& person) {
    std::vector<Vec3> out;
    for (const ModelPart& p : person)
        if (p.slot == "skin" && p.mesh == Primitive::Sphere &&
            std::abs(glm::length(Vec3(p.local[0])) - 0.05f) < 1e-3f)
            out.push_back(point(p.local));
    if (out.size() == 2 && out[0].x < out[1].x) std::swap(out[0], out[1]);
    return out;
}

// Distance from `p` to the segment from `a` to `b`.
float off_line(Vec3 p, Vec3 a, Vec3 b) {
    const float k = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::length(p - (a + (b - a) * k));
}

} // namespace

TEST(PeopleWithWeapons, AWeaponPoseIsTakenWithTheWeaponCarriedAndHeldInTheHands) {
    struct Case {
        const char* pose;
        Carried carried;
        const char* held; // the weapon model in the hands, or null for empty hands
    };
    const Case cases[] = {
        {"shoot_rifle", Carried::Rifle, "rifle"},
        {"aim_rifle", Carried::Rifle, "rifle"},
        {"rifle_idle", Carried::Rifle, "rifle"},
        {"shoot_pistol", Carried::Rifle, "rifle"}, // a rifleman told to shoot shoulders it
        {"shoot_pistol", Carried::Pistol, "pistol"},
        {"shoot_rifle", Carried::Pistol, "pistol"},
        {"threaten", Carried::Pistol, "pistol"},
        {"shoot_rifle", Carried::Nothing, nullptr},
        {"idle", Carried::Rifle, nullptr},
    };
    for (const Case& c : cases) {
        HumanoidStyle style;
        style.close_up = false;
        style.carried = c.carried;
        const std::optional<Mat4> hold = held_weapon(c.pose, 0.25f, style);
        ASSERT_EQ(hold.has_value(), c.held != nullptr) << c.pose;
        if (!hold) continue;
        const std::vector<Vec3> hands = palms(humanoid(c.pose, 0.25f, style));
        ASSERT_EQ(hands.size(), 2u) << c.pose;
        const bool rifle = std::string_view(c.held) == "rifle";
        // The trigger hand on the grip; a rifle's forend on the other hand.
        const Vec3 grip = point(*hold, rifle ? Vec3(0, -0.06f, -0.05f) : Vec3(0, -0.07f, -0.02f));
        EXPECT_LT(glm::length(hands[0] - grip), 0.1f) << c.pose;
        if (rifle) {
            EXPECT_LT(off_line(hands[1], point(*hold, {0, -0.04f, 0.12f}),
                               point(*hold, {0, -0.04f, 0.6f})),
                      0.12f)
                << c.pose;
        }
        // Aimed forward; a rifle at low ready points at the ground ahead.
        const Vec3 bore = glm::normalize(Vec3((*hold)[2]));
        EXPECT_GT(bore.z, std::string_view(c.pose) == "rifle_idle" ? 0.6f : 0.95f) << c.pose;
        // The weapon is its owner's to draw: the person's model leaves it out, where someone
        // without a weapon of their own (the gallery) is drawn with the one the pose holds.
        HumanoidStyle gallery = style;
        gallery.carried = Carried::AsPosed;
        const std::optional<Mat4> own = held_weapon(c.pose, 0.25f, gallery);
        if (own && *own == *hold) {
            EXPECT_EQ(humanoid(c.pose, 0.25f, gallery).size(),
                      humanoid(c.pose, 0.25f, style).size() + named_model(c.held).size())
                << c.pose;
        }
    }
}
