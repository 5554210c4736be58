// Ray casts, overlaps, trigger and contact events, rigid bodies and wheels, on small scenes.
#include "engine/physics/Physics.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>

namespace veltrane::test {

// Notes every physics event it receives as "<label>.<event>:<other object's name>".
class EventProbe : public Behaviour {
    VELTRANE_COMPONENT(EventProbe, Behaviour)
public:
    std::string label = "e";
    static void describe(TypeBuilder<EventProbe>& t) { t.field("label", &EventProbe::label); }
    void on_trigger_enter(Collider& c) override { note("enter", c); }
    void on_trigger_stay(Collider& c) override { note("stay", c); }
    void on_trigger_exit(Collider& c) override { note("exit", c); }
    void on_collision_enter(const Collision& c) override {
        // The contact's object may be null, and the entry then carries "?" in place of a name.
        journal().push_back(label + ".contact:" + (c.object ? c.object->name : "?"));
        last_normal = c.normal;
    }
    // Holds the normal of the latest contact only; each new contact overwrites it.
    Vec3 last_normal{0};
    void note(const char* what, Collider& c) {
        journal().push_back(label + "." + what + ":" + c.object().name);
    }
};
VELTRANE_REGISTER(EventProbe)

class PhysicsTest : public RuntimeFixture {
protected:
    // Creates the object, places it and then adds the component, so the component is added with
    // the object already in position. With a parent given, the position is relative to that
    // parent.
    template <class C>
    C* make(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = Runtime::create_object(name, parent);
        o->transform().set_local_position(position);
        return o->add_component<C>();
    }
    BoxCollider* box(const std::string& name, Vec3 position, Vec3 size = Vec3(1)) {
        auto* b = make<BoxCollider>(name, position);
        // The size is set after the collider has been added, so the collider must take up a later
        // change of its fields. Tests that cast a ray straight after this rely on that without
        // running a step.
        b->size = size;
        return b;
    }
    // Steps of 0.02 s exactly, one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::frame(0.02f);
    }
};

// --- ray casts -------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayReportsTheClosestHitWithItsDetails) {
    // The farther box is created first, so returning the first shape made would fail.
    box("Far", {0, 0, 20});
    box("Near", {0, 0, 10}, {2, 2, 2});
    // The direction has length 5 while the distance is expected in world units: the box's front
    // face is at 10 - 1 = 9, not at 9 / 5.
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 5}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Near");
    EXPECT_EQ(hit->shape, ColliderShape::Box);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit->collider.get(), hit->object->get_component<BoxCollider>());
}

struct ShapeCase {
    const char* name;
    ColliderShape shape;
    Vec3 origin, direction;
    float distance; // expected, or < 0 for a miss
    Vec3 normal;
};

class RayShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RayShapeTest, ExactPerShape) {
    const ShapeCase& c = GetParam();
    SceneObject* o = Runtime::create_object("Target");
    // Every case of the table is worked out for a target centred at (0, 1, 10).
    o->transform().set_position({0, 1, 10});
    switch (c.shape) {
    case ColliderShape::Box:
        o->add_component<BoxCollider>()->size = {2, 2, 2};
        break;
    case ColliderShape::Sphere:
        o->add_component<SphereCollider>()->radius = 1;
        break;
    case ColliderShape::Capsule: {
        // The height takes in both caps: with height 2 the capsule runs from y = 0 to 2, and the
        // cap centres lie at 0.5 and 1.5.
        auto* cap = o->add_component<CapsuleCollider>();
        cap->radius = 0.5f;
        cap->height = 2;
        break;
    }
    // No row of the table uses a wheel; the label completes the switch over the shapes.
    case ColliderShape::Wheel:
        break;
    }
    auto hit = Physics::raycast(c.origin, c.direction, 50);
    if (c.distance < 0) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, c.shape);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
}

// The distances follow from the target's place. A box of half size 1 has its front at z = 9, and a
// ray at x = 1.5 passes beside it. The sphere's top is at y = 2, so 2.01 misses. At y = 1.5 the
// ray meets the upper cap at its full radius, giving 5 - 0.5 = 4.5. The names become part of the
// test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(
        ShapeCase{"box_front", ColliderShape::Box, {0, 1, 0}, {0, 0, 1}, 9, {0, 0, -1}},
        ShapeCase{"box_from_above", ColliderShape::Box, {0, 10, 10}, {0, -1, 0}, 8, {0, 1, 0}},
        ShapeCase{"box_passes_beside", ColliderShape::Box, {1.5f, 1, 0}, {0, 0, 1}, -1, {}},
        ShapeCase{"sphere_front", ColliderShape::Sphere, {0, 1, 0}, {0, 0, 1}, 9, {0, 0, -1}},
        ShapeCase{"sphere_grazing_miss", ColliderShape::Sphere, {0, 2.01f, 0}, {0, 0, 1}, -1, {}},
        ShapeCase{"capsule_side", ColliderShape::Capsule, {-5, 1, 10}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        ShapeCase{"capsule_top_cap", ColliderShape::Capsule, {0, 10, 10}, {0, -1, 0}, 8, {0, 1, 0}},
        ShapeCase{"capsule_cap_seen_from_side",
                  ColliderShape::Capsule,
                  {-5, 1.5f, 10},
                  {1, 0, 0},
                  5 - std::sqrt(0.25f - 0.0f),
                  {-1, 0, 0}},
        ShapeCase{
            "capsule_above_its_top", ColliderShape::Capsule, {-5, 2.05f, 10}, {1, 0, 0}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaySkipsTriggersIgnoreRaycastAndWhatContainsItsOrigin) {
    // All the boxes lie on the ray's line in front of the wall, or around its origin, so failing
    // to skip any one of them would change the reported name. The call passes no layer mask, so
    // the default one has to leave out the ignored layer.
    auto* trigger = box("Volume", {0, 0, 5}, {4, 4, 1});
    trigger->is_trigger = true;
    auto* ignored = box("Ignored", {0, 0, 7});
    ignored->object().layer = layers::IgnoreRaycast;
    box("Around", {0, 0, 0}, {2, 2, 2}); // contains the origin
    box("Wall", {0, 0, 12});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Wall");
}

TEST_F(PhysicsTest, RayHonoursLayerMaskAndMaxDistance) {
    auto* wall = box("Wall", {0, 0, 10});
    wall->object().layer = layer_from_name("Character");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(layers::Default)));
    EXPECT_TRUE(
        Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(layer_from_name("Character"))));
    // The wall's near face is at 9.5, so a ray of length 9 ends short of it.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 9));
}

TEST_F(PhysicsTest, RaySeesMovesAfterAStepAndNothingOnceDisabledOrDestroyed) {
    auto* b = box("Mover", {0, 0, 10});
    b->transform().set_position({0, 0, 20});
    // The step brings the moved transform into the physics world, and the face is then at 20 - 0.5
    // = 19.5. Switching the collider off and on below is seen without a step, while the
    // destruction is checked after one.
    steps(1);
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
    b->set_enabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    b->set_enabled(true);
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    destroy(&b->object());
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
}

// A crowded field of boxes and spheres, some moved, a long wall and a wide ground, against the
// closest hit worked out shape by shape: rays from anywhere, level, steep, straight down, long
// and short, must find what the slow search finds.
TEST_F(PhysicsTest, RayInACrowdFindsTheSameClosestHitAsASearchOfEveryShape) {
    struct Shape {
        std::string name;
        Vec3 center, half; // a box when radius is 0
        float radius;
    };
    std::vector<Shape> shapes;
    // The fixed seed starts the same number sequence on every run, so a failing ray can be
    // repeated. The unsigned multiplication wraps round on overflow, which the generator relies
    // on.
    uint32_t seed = 7;
    auto next = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Divided by 2^24 they
        // give a fraction below 1 that is stretched over the range: a fraction of one half between
        // -60 and 60 gives 0.
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    auto add_box = [&](Vec3 at, Vec3 size) {
        // The name is built from the list's size before the entry is added, so each shape has its
        // own number. The later search by name needs that.
        shapes.push_back({"B" + std::to_string(shapes.size()), at, size * 0.5f, 0});
        return box(shapes.back().name, at, size);
    };
    add_box({0, -0.5f, 0}, {400, 1, 400});
    add_box({0, 2, 30}, {200, 4, 0.5f});
    std::vector<BoxCollider*> movers;
    for (int i = 0; i < 300; ++i) {
        auto* b = add_box({next(-60, 60), next(0.2f, 6), next(-60, 60)},
                          {next(0.2f, 3), next(0.2f, 3), next(0.2f, 3)});
        // Every second box is moved later, so the field mixes bodies that stay put with bodies
        // that change place.
        if (i % 2) movers.push_back(b);
    }
    for (int i = 0; i < 40; ++i) {
        const Vec3 at(next(-60, 60), next(0.5f, 4), next(-60, 60));
        auto* s = make<SphereCollider>("S" + std::to_string(shapes.size()), at);
        s->radius = next(0.2f, 1.5f);
        shapes.push_back({s->object().name, at, Vec3(0), s->radius});
    }
    // This step settles the bodies at their first places, so the moves below are real changes to a
    // world already in use.
    steps(1);
    for (BoxCollider* b : movers) {
        const Vec3 to = b->transform().position() + Vec3(next(-2, 2), 0, next(-2, 2));
        b->transform().set_position(to);
        // The plain list must follow the move as well, or the slow search would look for the box
        // where it used to be.
        for (Shape& s : shapes)
            if (s.name == b->object().name) s.center = to;
    }
    steps(1);

    // The entry distance of the ray into each shape that does not hold its origin.
    auto entry = [](const Shape& s, Vec3 o, Vec3 d) -> float {
        if (s.radius > 0) {
            // Solves for the distance at which the unit ray meets the sphere and takes the nearer
            // root. With the centre 10 ahead and radius 1, b is -10 and c is 99, giving 10 - 1 =
            // 9. A value of c at or below 0 means the origin is within the sphere, and a sphere
            // behind the ray gives a negative result, which the caller drops.
            const Vec3 oc = o - s.center;
            const float b = glm::dot(oc, d), c = glm::dot(oc, oc) - s.radius * s.radius;
            if (c <= 0 || b * b - c < 0) return -1;
            return -b - std::sqrt(b * b - c);
        }
        const Vec3 lo = o - s.center;
        if (std::abs(lo.x) <= s.half.x && std::abs(lo.y) <= s.half.y && std::abs(lo.z) <= s.half.z)
            return -1;
        // Each axis limits the ray to the stretch between two faces. The latest entry and the
        // earliest exit are kept, and the box is hit when the entry does not come after the exit.
        // For a box of half size 1 lying 10 ahead along z, that stretch is 9 to 11, so the answer
        // is 9.
        float t0 = -1e30f, t1 = 1e30f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to the faces would divide by zero. It either lies outside them for
            // its whole length, a miss, or this axis sets no limit.
            if (d[i] == 0) {
                if (std::abs(lo[i]) > s.half[i]) return -1;
                continue;
            }
            float a = (-s.half[i] - lo[i]) / d[i], b = (s.half[i] - lo[i]) / d[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        // The origin is already known to lie outside, so a negative entry means the box is behind
        // the ray.
        return t0 <= t1 && t0 >= 0 ? t0 : -1;
    };
    const Vec3 fixed_directions[] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {1, -1, 1}};
    for (int r = 0; r < 400; ++r) {
        const Vec3 o(next(-100, 100), next(0.1f, 20), next(-100, 100));
        // The first 50 rays go through the five fixed directions ten times each; their zero
        // components reach the parallel case. The rest are random and mostly point downwards.
        const Vec3 d = r < 50 ? glm::normalize(fixed_directions[r % 5])
                              : glm::normalize(Vec3(next(-1, 1), next(-1, 0.3f), next(-1, 1)));
        const float length = r % 3 == 0 ? next(1, 10) : next(10, 300);
        // Both start at the ray's length, which rules out anything farther. With length 10 and
        // hits at 8, 5 and 6, best goes 8, 5, 5 and second goes 10, 8, 6.
        float best = length, second = length;
        const Shape* want = nullptr;
        for (const Shape& s : shapes) {
            const float t = entry(s, o, d);
            if (t < 0 || t >= second) continue;
            if (t < best) {
                second = best;
                best = t;
                want = &s;
            } else {
                second = t;
            }
        }
        auto hit = Physics::raycast(o, d, length);
        SCOPED_TRACE("ray " + std::to_string(r));
        // The check is fatal because the lines below read the hit, which must not happen when it
        // is empty.
        ASSERT_EQ(hit.has_value(), want != nullptr);
        if (!want) continue;
        EXPECT_NEAR(hit->distance, best, 1e-3f);
        // When two shapes lie within a thousandth of each other, rounding may pick either one, so
        // the name is compared only if the gap is wider.
        if (second - best > 1e-3f) {
            EXPECT_EQ(hit->object->name, want->name);
        }
    }
}

TEST_F(PhysicsTest, ChildColliderFollowsItsParentAndScale) {
    SceneObject* root = Runtime::create_object("Root");
    auto* head = make<BoxCollider>("Head", {0, 2, 0}, root);
    head->size = {0.5f, 0.5f, 0.5f};
    root->transform().set_position({3, 0, 10});
    root->transform().set_local_scale({2, 2, 2});
    steps(1);
    // The parent's scale doubles both offset and size: the head stands at (3, 4, 10) with a side
    // of 1, so its near face is at 9.5.
    auto hit = Physics::raycast({3, 4, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Head");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapSphereFindsEveryTouchingColliderOnce) {
    box("Touching", {0, 0, 2.4f});
    box("Apart", {0, 0, 3.6f});
    auto* t = make<SphereCollider>("TriggerBall", {1.5f, 0, 0});
    t->is_trigger = true;
    SceneObject* two = Runtime::create_object("TwoColliders");
    two->add_component<BoxCollider>();
    two->add_component<SphereCollider>();
    // The near face of "Touching" is at 1.9 and that of "Apart" at 3.1, against a radius of 2. The
    // result counts colliders, so an object with two of them appears twice, and triggers are
    // included.
    auto found = Physics::overlap_sphere({0, 0, 0}, 2.0f);
    std::vector<std::string> names;
    for (auto& c : found)
        names.push_back(c->object().name);
    // Sorting keeps the test free of the order in which the query returns its finds.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Touching", "TriggerBall", "TwoColliders",
                                               "TwoColliders"}));
}

// With neither a trigger nor a dynamic body nothing can report a contact, so steps leave
// Bullet's own volumes behind; every query, and a trigger made later, must still find bodies
// where they have moved to.
TEST_F(PhysicsTest, BodiesMovedWhileNothingCanTouchAreFoundWhereTheyAre) {
    auto* walker = make<SphereCollider>("Walker", {0, 0, 0});
    walker->radius = 0.5f;
    walker->object().add_component<EventProbe>()->label = "w";
    auto* wall = box("Wall", {0, 1, 30}, {10, 4, 1});
    // After 40 steps of half a unit the walker stands at z = 20 and the wall has come from 30 to
    // 10, so they have passed each other and both are far from where they began.
    for (int i = 1; i <= 40; ++i) {
        walker->transform().set_position({0, 0, i * 0.5f});
        wall->transform().set_position({0, 1, 30 - i * 0.5f});
        steps(1);
    }
    auto names_near = [](Vec3 at) {
        std::vector<std::string> names;
        for (auto& c : Physics::overlap_sphere(at, 0.6f))
            names.push_back(c->object().name);
        return names;
    };
    EXPECT_EQ(names_near({0, 0, 20}), (std::vector<std::string>{"Walker"}));
    EXPECT_TRUE(names_near({0, 0, 0}).empty());
    // The ray starts at 25 and runs back; the walker's surface is at 20.5, so the distance is 4.5.
    auto hit = Physics::raycast({0, 0, 25}, {0, 0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Walker");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

    // The wall now stands at z = 10 (face at 9.5); a player walking from z = 6 stops at it.
    auto* cc = make<CharacterController>("Player", {3, 1, 6});
    cc->radius = 0.5f;
    cc->height = 2;
    // Ten moves of one unit would end at z = 16. The wall's face at 9.5 less the radius of 0.5
    // leaves 9. No step runs, so each move must test against the wall's present place.
    for (int i = 0; i < 10; ++i)
        cc->move({0, 0, 1});
    EXPECT_NEAR(cc->transform().position().z, 9.0f, 0.05f);

    auto* volume = box("Volume", {0, 0, 20}, {2, 2, 2});
    volume->is_trigger = true;
    steps(1);
    walker->transform().set_position({0, 0, 40});
    // The walker spends a single step inside the volume, so no stay comes between. The first of
    // these two steps reports the exit and the second must add nothing.
    steps(2);
    EXPECT_EQ(entries("w."), (std::vector<std::string>{"w.enter:Volume", "w.exit:Volume"}));
}

// --- triggers --------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEnterAndExitOnceEachStayBetween) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 2, 2});
    volume->is_trigger = true;
    volume->object().add_component<EventProbe>()->label = "v";
    auto* walker = make<SphereCollider>("Walker", {-5, 0, 0});
    walker->radius = 0.5f;
    walker->object().add_component<EventProbe>()->label = "w";
    // The sphere goes from x = -5 to 4.9 in steps of 0.1, right through the volume. It has no
    // rigid body, so moving the transform alone must be enough to raise the events.
    for (int i = 0; i < 100; ++i) {
        walker->transform().set_position({-5 + i * 0.1f, 0, 0});
        steps(1);
    }
    auto v = entries("v.");
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(std::count(v.begin(), v.end(), "v.enter:Walker"), 1);
    EXPECT_EQ(std::count(v.begin(), v.end(), "v.exit:Walker"), 1);
    EXPECT_EQ(v.front(), "v.enter:Walker");
    EXPECT_EQ(v.back(), "v.exit:Walker");
    // Overlapping while x lies within (-1.5, 1.5): about 30 steps, all but the first are stays.
    const auto stays = std::count(v.begin(), v.end(), "v.stay:Walker");
    EXPECT_GE(stays, 27);
    EXPECT_LE(stays, 31);
    auto w = entries("w.");
    EXPECT_EQ(std::count(w.begin(), w.end(), "w.enter:Volume"), 1);
    EXPECT_EQ(std::count(w.begin(), w.end(), "w.exit:Volume"), 1);
}

TEST_F(PhysicsTest, OverlapPresentAtLoadEntersAtTheFirstStepUnlessBothAreStatic) {
    auto* volume = box("Volume", {0, 0, 0}, {4, 4, 4});
    volume->is_trigger = true;
    volume->object().add_component<EventProbe>()->label = "v";
    box("StaticCrate", {0, 0, 0});
    auto* body = make<BoxCollider>("Body", {0.5f, 0, 0});
    body->object().add_component<Rigidbody>()->is_kinematic = true;
    // The body enters once although three steps run, and the filter leaves out the stays. The
    // crate overlaps as well, but neither it nor the volume has a body or has moved, so that pair
    // reports nothing.
    steps(3);
    EXPECT_EQ(entries("v.enter"), (std::vector<std::string>{"v.enter:Body"}));
}

TEST_F(PhysicsTest, NoStepNoEvent) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 2, 2});
    volume->is_trigger = true;
    volume->object().add_component<EventProbe>()->label = "v";
    auto* body = box("Body", {0, 0, 0});
    body->object().add_component<Rigidbody>()->is_kinematic = true;
    // At time scale 0 the frames pass without a physics step, so the overlap goes unreported until
    // the first step after the scale is restored.
    Time::time_scale = 0;
    steps(5);
    EXPECT_TRUE(entries("v.").empty());
    Time::time_scale = 1;
    steps(1);
    EXPECT_EQ(entries("v."), (std::vector<std::string>{"v.enter:Body"}));
}

TEST_F(PhysicsTest, DisabledReceiverGetsNoEventsButTheOtherSideDoes) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 2, 2});
    volume->is_trigger = true;
    auto* vp = volume->object().add_component<EventProbe>();
    vp->label = "v";
    // Only the probe is switched off, not the collider, so the overlap still exists and the other
    // object's probe hears of it.
    vp->set_enabled(false);
    auto* body = box("Body", {0, 0, 0});
    body->object().add_component<Rigidbody>()->is_kinematic = true;
    body->object().add_component<EventProbe>()->label = "b";
    steps(1);
    EXPECT_TRUE(entries("v.").empty());
    EXPECT_EQ(entries("b."), (std::vector<std::string>{"b.enter:Volume"}));
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsOverlap) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 2, 2});
    volume->is_trigger = true;
    volume->object().add_component<EventProbe>()->label = "v";
    auto* body = box("Body", {0, 0, 0});
    body->object().add_component<Rigidbody>()->is_kinematic = true;
    steps(2);
    body->set_enabled(false);
    // Two steps run after the switch-off but one exit is expected: the overlap ends in the first
    // of them.
    steps(2);
    EXPECT_EQ(entries("v."),
              (std::vector<std::string>{"v.enter:Body", "v.stay:Body", "v.exit:Body"}));
}

TEST_F(PhysicsTest, AnObjectThatMovedStillCountsAsMovingAfterASwitchOff) {
    auto* volume = box("Volume", {0, 0, 0}, {2, 2, 2});
    volume->is_trigger = true;
    volume->object().add_component<EventProbe>()->label = "v";
    auto* crate = box("Crate", {10, 0, 0});
    steps(1);
    crate->transform().set_position({0, 0, 0}); // moved once: no longer static
    steps(1);
    crate->set_enabled(false);
    steps(1);
    crate->set_enabled(true);
    steps(1);
    EXPECT_EQ(entries("v."),
              (std::vector<std::string>{"v.enter:Crate", "v.exit:Crate", "v.enter:Crate"}));
}

// --- rigid bodies ----------------------------------------------------------------------------

TEST_F(PhysicsTest, ForcePushesABodyByNewtonsLaw) {
    auto* b = make<BoxCollider>("Crate", {0, 10, 0});
    auto* rb = b->object().add_component<Rigidbody>();
    rb->mass = 2;
    rb->use_gravity = false;
    for (int i = 0; i < 50; ++i) {
        // The force acts for one step and is given again before each. With 4 N on 2 kg for 50 ×
        // 0.02 s the speed reaches 2, and the distance is half of 2 × 1², which is 1.
        rb->add_force({4, 0, 0}); // 2 m/s² for one second
        steps(1);
    }
    EXPECT_NEAR(rb->velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(b->transform().position().x, 1.0f, 0.1f);
    EXPECT_NEAR(b->transform().position().y, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, GravityDropsABodyOntoTheGroundWhereItReportsContact) {
    auto* ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* gp = ground->object().add_component<EventProbe>();
    gp->label = "g";
    auto* b = make<BoxCollider>("Crate", {0, 3, 0});
    b->object().add_component<Rigidbody>();
    auto* cp = b->object().add_component<EventProbe>();
    cp->label = "c";
    // Three seconds cover the fall and the rest. The crate then lies with its centre half a unit
    // above the ground, and the long rest adds no further entries. Each side receives the normal
    // pointing towards itself, so the two have opposite signs.
    steps(150);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.06f);
    EXPECT_EQ(entries("c."), (std::vector<std::string>{"c.contact:Ground"}));
    EXPECT_EQ(entries("g."), (std::vector<std::string>{"g.contact:Crate"}));
    EXPECT_GT(cp->last_normal.y, 0.9f) << "from the ground towards the crate";
    EXPECT_LT(gp->last_normal.y, -0.9f);
}

TEST_F(PhysicsTest, KinematicFollowsItsTransformAndMakeDynamicLetsItFall) {
    auto* b = make<SphereCollider>("Part", {0, 5, 0});
    auto* rb = b->object().add_component<Rigidbody>();
    rb->make_kinematic();
    steps(20);
    EXPECT_FLOAT_EQ(b->transform().position().y, 5.0f);
    b->transform().set_position({1, 6, 0});
    steps(1);
    // The sphere moved with its transform to y = 6, so its top is met at 6.5. This sees the
    // physics body itself, where reading the transform back would prove little.
    auto hit = Physics::raycast({1, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 6.5f, 1e-3f);
    rb->make_dynamic();
    // The fall starts from y = 6, so about 1.2 down gives roughly 4.8, below the limit of 5.
    steps(25); // half a second of free fall: about 1.2 down
    EXPECT_LT(b->transform().position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -3.0f);
}

TEST_F(PhysicsTest, TorqueSpinsUnlessRotationIsFrozen) {
    auto* a = make<SphereCollider>("Free", {0, 0, 0});
    auto* ra = a->object().add_component<Rigidbody>();
    ra->use_gravity = false;
    ra->angular_drag = 0;
    auto* f = make<SphereCollider>("Frozen", {5, 0, 0});
    auto* rf = f->object().add_component<Rigidbody>();
    rf->use_gravity = false;
    rf->freeze_rotation = true;
    // Both spheres get the same torque, so the difference between them comes from the frozen
    // rotation.
    for (int i = 0; i < 10; ++i) {
        ra->add_torque({0, 1, 0});
        rf->add_torque({0, 1, 0});
        steps(1);
    }
    EXPECT_GT(ra->angular_velocity().y, 1.0f);
    EXPECT_FLOAT_EQ(rf->angular_velocity().y, 0.0f);
    EXPECT_NE(a->transform().rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(f->transform().rotation(), Quat(1, 0, 0, 0));
}

// --- wheels ----------------------------------------------------------------------------------

class WheelTest : public PhysicsTest {
protected:
    // A 1000 kg car resting on four wheels over flat ground; rear wheels are the driven ones.
    void build_car() {
        box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        car = Runtime::create_object("Car");
        car->transform().set_position({0, 1.0f, 0});
        car->add_component<BoxCollider>()->size = {1.8f, 0.6f, 4};
        body = car->add_component<Rigidbody>();
        body->mass = 1000;
        // The order matters: indices 0 and 1 are the front pair and 2 and 3 the rear pair, and the
        // tests drive and steer by these indices.
        const Vec3 corners[] = {
            {-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            auto* w = make<WheelCollider>(i < 2 ? "Front" : "Rear", corners[i], car);
            w->radius = 0.35f;
            wheels.push_back(w);
        }
    }
    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, CarRestsOnItsSpringsWithWheelsStill) {
    build_car();
    steps(100);
    for (auto* w : wheels) {
        EXPECT_TRUE(w->is_grounded());
        EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
    }
    // Lying on its box the car's centre would be at 0.3, so a height above 0.6 shows that the
    // wheels carry it.
    EXPECT_GT(car->transform().position().y, 0.6f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(WheelTest, MotorTorqueDrivesTheCarForwardAndRpmMatchesItsSpeed) {
    build_car();
    steps(50);
    wheels[2]->motor_torque = wheels[3]->motor_torque = 400;
    steps(100);
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 1.0f);
    EXPECT_GT(car->transform().position().z, 1.0f);
    EXPECT_NEAR(std::abs(car->transform().position().x), 0.0f, 0.05f);
    // Speed divided by the wheel's circumference gives turns per second, and 60 makes them per
    // minute. The circumference is about 2.2 m, so 1 m/s corresponds to roughly 27 rpm. The 5
    // percent allowed covers a little slip.
    const float expected_rpm = speed / (2 * float(M_PI) * 0.35f) * 60;
    EXPECT_NEAR(wheels[2]->rpm(), expected_rpm, expected_rpm * 0.05f);
    // The brake brings it to a stop.
    for (auto* w : wheels) {
        w->motor_torque = 0;
        w->brake_torque = 3000;
    }
    // Three seconds of braking must end at rest and not in reverse, so both the speed and the
    // wheel's turning are compared with zero.
    steps(150);
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 1.0f);
}

TEST_F(WheelTest, SteeredFrontWheelsTurnTheCar) {
    build_car();
    // The car settles on its springs for a second first, so the turn is not mixed with the drop
    // onto the ground.
    steps(50);
    wheels[2]->motor_torque = wheels[3]->motor_torque = 400;
    wheels[0]->steer_angle = wheels[1]->steer_angle = 20;
    steps(150);
    EXPECT_GT(car->transform().position().x, 0.5f); // positive steering turns towards +X
    EXPECT_GT(car->transform().euler_angles().y, 5.0f);
}

TEST_F(PhysicsTest, WheelInTheAirSpinsUpFromMotorTorqueAndBrakesToAStop) {
    auto* w = make<WheelCollider>("Spinner", {0, 50, 0});
    w->radius = 0.5f;
    w->mass = 20;
    // The inertia is half of 20 × 0.5², which is 2.5, and one second at 4 rad/s² gives 4 rad/s, or
    // about 38 rpm.
    w->motor_torque = 10; // inertia 2.5 kg m²: 4 rad/s²
    steps(50);
    EXPECT_FALSE(w->is_grounded());
    EXPECT_NEAR(w->rpm(), 4.0f * 60 / (2 * float(M_PI)), 0.5f);
    w->motor_torque = 0;
    // The brake takes off 100 / 2.5 = 40 rad/s², so five steps, a tenth of a second, remove just
    // the 4 rad/s. It must then hold the wheel at zero and not turn it backwards.
    w->brake_torque = 100;
    steps(5);
    EXPECT_FLOAT_EQ(w->rpm(), 0.0f);
}

// --- character controller --------------------------------------------------------------------

TEST_F(PhysicsTest, CharacterControllerStopsAtWallsAndReportsItsVelocity) {
    box("Wall", {0, 1, 5}, {10, 4, 1});
    auto* cc = make<CharacterController>("Player", {0, 1, 0});
    cc->radius = 0.5f;
    cc->height = 2;
    // The reported velocity is the way moved divided by the frame's time, so a frame of known
    // length has to come first: one unit in 1/60 s is 60.
    Runtime::frame(1.0f / 60);
    cc->move({0, 0, 1});
    EXPECT_NEAR(cc->transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(cc->velocity().z, 60.0f, 1e-2f);
    // Ten moves ask for 10 more units forwards and 3 sideways. The forward part is stopped by the
    // wall, while most of the sideways part must be kept.
    for (int i = 0; i < 10; ++i)
        cc->move({0.3f, 0, 1});
    EXPECT_NEAR(cc->transform().position().z, 4.0f, 0.05f); // wall face at 4.5, radius 0.5
    EXPECT_GT(cc->transform().position().x, 2.0f);          // slid along the wall
}

} // namespace veltrane::test
