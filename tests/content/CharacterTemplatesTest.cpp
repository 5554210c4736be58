// The character and prop templates as the game uses them: copies that the shot resolution, the
// damage records, the orchestration and the blasts can find their way around.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Billboard.h"
#include "engine/render/ExplosionEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MuzzleFlash.h"
#include "game/characters/AiCarNew.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageManager.h"
#include "game/characters/RotateTyre.h"
#include "game/characters/_explosion.h"
#include "game/characters/explosive_barrel.h"
#include "game/characters/heli_fly.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::test {
namespace {

// Gives each test a flat ground and a way to stand copies of templates on it. The ground box is 1
// thick and centred at y -0.5, so its top lies at y 0 and a height in these tests is a height
// above the ground. It reaches 40 units from the origin along x and z.
class TemplatesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        use_content_folder();
        // Cleared here and again in TearDown, so that no template held from another test carries
        // over.
        TemplateLibrary::clear();
        SceneObject* ground = Runtime::create_object("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->add_component<BoxCollider>()->size = {80, 1, 80};
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        TemplateLibrary::clear();
    }

    // A live copy standing at `at`, its colliders in place.
    SceneObject* place(const std::string& name, Vec3 at) {
        std::string error;
        const SceneObject* original = TemplateLibrary::get(name, error);
        EXPECT_NE(original, nullptr) << error;
        // ASSERT macros return void and cannot be used in a function that returns a pointer. The
        // failure is recorded above and null handed back, so callers have to check the result
        // before using it.
        if (!original) return nullptr;
        // Cleared after the template is fetched, so the lines reported below come from making the
        // copy and running its first two frames.
        Log::clear();
        SceneObject* copy = Runtime::instantiate(*original, at, Quat{1, 0, 0, 0});
        frames(2);
        // A copy that complains (a parameter its controller lacks, a missing model) is broken.
        for (const std::string& line : Log::lines())
            ADD_FAILURE() << name << ": " << line;
        return copy;
    }
};

TEST_F(TemplatesTest, EveryTemplateLoads) {
    for (const char* name :
         {"characters/humanoid", "characters/guard", "characters/civilian", "characters/target",
          "characters/dead_body", "props/explosive_barrel", "props/car", "props/helicopter"}) {
        std::string error;
        EXPECT_NE(TemplateLibrary::get(name, error), nullptr) << name << ": " << error;
    }
}

// What differs between the character variants: the tag the mission rules read, and whether the
// weapon is shown.
struct CharacterCase {
    const char* name;
    const char* tag;
    bool armed;
};

class CharacterTemplateTest : public TemplatesTest,
                              public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterTemplateTest, HasTheLayoutTheGameReads) {
    const CharacterCase& c = GetParam();
    SceneObject* man = place(c.name, {3, 0, 10});
    ASSERT_NE(man, nullptr);
    EXPECT_TRUE(man->is_live());
    EXPECT_TRUE(man->active_in_hierarchy());
    EXPECT_EQ(man->tag, c.tag);

    auto* record = man->get_component<DamageManager>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->hp, 100);
    // The check for an empty list has to stop the test, since the next line reads the first entry.
    ASSERT_FALSE(record->deadbody.empty());
    EXPECT_TRUE(record->deadbody[0]);

    // The objective indicator is the first child, off until the mission shows it.
    SceneObject* indicator = man->child(0);
    ASSERT_NE(indicator, nullptr);
    EXPECT_NE(indicator->get_component<Billboard>(), nullptr);
    EXPECT_FALSE(indicator->active_self());

    // Head: a box under the record, on the character's tag, clear of the body capsule.
    SceneObject* head = man->find_child("Head");
    ASSERT_NE(head, nullptr);
    auto* box = head->get_component<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // A hit on the head finds the record by climbing the parents; it must arrive at the same one
    // that a hit on the body uses.
    EXPECT_EQ(head->get_component_in_parent<DamageRecord>(), record);
    EXPECT_EQ(head->tag, c.tag);
    auto* body = man->get_component<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->nav_area, NavArea::None);
    Vec3 head_min, head_max, body_min, body_max;
    box->world_bounds(head_min, head_max);
    body->world_bounds(body_min, body_max);
    // The lowest point of the head lies strictly above the highest point of the capsule, so a
    // level ray can meet one or the other but never both.
    EXPECT_GT(head_min.y, body_max.y);
    // The only box on a character is its head, or a second "head" would decide missions.
    EXPECT_EQ(man->get_components_in_children<BoxCollider>(true).size(), 1u);

    // The weapon's first child is the flash the shooting behaviours switch.
    auto* ai = man->get_component<Behaviour_AI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->agent.get(), man->get_component<NavMeshAgent>());
    EXPECT_EQ(ai->anim.get(), man->get_component<Animator>());
    ASSERT_TRUE(ai->gun_mine);
    ASSERT_NE(ai->gun_mine->child(0), nullptr);
    EXPECT_NE(ai->gun_mine->child(0)->get_component<MuzzleFlash>(), nullptr);
    EXPECT_FALSE(ai->gun_mine->child(0)->active_self());
    // The weapon object is required even on the civilian; being unarmed means that it is switched
    // off, not absent.
    EXPECT_EQ(ai->gun_mine->active_self(), c.armed);
    // True for the guard alone: the target is armed too, but its tag is "Criminal". The
    // std::string makes this a comparison of text and not of pointers.
    EXPECT_EQ(ai->can_shoot, c.armed && std::string(c.tag) == "floor");
    EXPECT_TRUE(ai->gunpoint);

    // The fourth child appears at a passive death.
    SceneObject* shown = man->child(3);
    // Children are found by position, counted from 0, here and for the indicator at 0. Inserting
    // or reordering children in a template breaks both lookups without any name changing.
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->active_self());
    ai->passive_enemy_death_fun();
    EXPECT_TRUE(shown->active_self());
}

TEST_P(CharacterTemplateTest, ARayAtTheHeadHitsTheHeadAndOneAtTheChestTheBody) {
    SceneObject* man = place(GetParam().name, {3, 0, 10});
    ASSERT_NE(man, nullptr);
    SceneObject* head = man->find_child("Head");
    ASSERT_NE(head, nullptr);
    // The character stands at x 3, z 10, so a ray from here along +z runs straight at it and keeps
    // its height of 1.74 all the way.
    const Vec3 eye{3, 1.74f, 0};

    auto at_head = Physics::raycast(eye, {0, 0, 1}, 100);
    ASSERT_TRUE(at_head);
    EXPECT_EQ(at_head->object.get(), head);
    EXPECT_EQ(at_head->shape, ColliderShape::Box);

    auto at_chest = Physics::raycast({3, 1.2f, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(at_chest);
    // The capsule sits on the character's root object, so a body hit reports the character itself,
    // while a head hit reports the child.
    EXPECT_EQ(at_chest->object.get(), man);
    EXPECT_EQ(at_chest->shape, ColliderShape::Capsule);

    // Down through the top of the head: the head is met before the body.
    auto from_above = Physics::raycast({3, 5, 10}, {0, -1, 0}, 100);
    ASSERT_TRUE(from_above);
    EXPECT_EQ(from_above->object.get(), head);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTemplateTest,
                         ::testing::Values(CharacterCase{"characters/guard", "floor", true},
                                           CharacterCase{"characters/civilian", "floor1", false},
                                           CharacterCase{"characters/target", "Criminal", true}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the folder and its slash are cut off: in "characters/guard" the
                             // slash is at 10 and the text from 11 on is "guard".
                             std::string n = info.param.name;
                             return n.substr(n.find('/') + 1);
                         });

TEST_F(TemplatesTest, VariantsCarryTheirMissionRoles) {
    SceneObject* civilian = place("characters/civilian", {0, 0, 0});
    SceneObject* target = place("characters/target", {4, 0, 0});
    ASSERT_NE(civilian, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(civilian->get_component<FailDueToInnocentKill>(), nullptr);
    // The two roles exclude each other. A civilian that also carried DecreaseCounter, or a target
    // with the innocent's component, would be counted both ways by one death.
    EXPECT_EQ(civilian->get_component<DecreaseCounter>(), nullptr);
    EXPECT_NE(target->get_component<DecreaseCounter>(), nullptr);
    EXPECT_EQ(target->get_component<FailDueToInnocentKill>(), nullptr);
}

TEST_F(TemplatesTest, TheSecondLethalHitLeavesADeadBodyWhereTheCharacterStood) {
    SceneObject* man = place("characters/guard", {3, 0, 10});
    ASSERT_NE(man, nullptr);
    auto* record = man->get_component<DamageManager>();
    // Twice the damage of one hit: the first 100 leaves the character alive and the second brings
    // the dead body.
    record->hp = 200;
    // The Ref turns false once the object is destroyed, which the plain pointer cannot tell. After
    // the second hit, man and record must not be used again.
    const Ref<SceneObject> alive{man};

    record->ApplyDamage(100, {0, 0, 1}, 40, 0);
    frames(1);
    EXPECT_TRUE(alive);
    EXPECT_EQ(Runtime::find("Dead Body(Clone)"), nullptr);

    record->ApplyDamage(100, {0, 0, 1}, 40, 0);
    // Looked up with no frame run since the hit, so ApplyDamage has to create the body at once.
    SceneObject* dead = Runtime::find("Dead Body(Clone)");
    ASSERT_NE(dead, nullptr);
    // Read before the next frames, while the body is still where it was created; the spread of the
    // parts is measured from this point later.
    const Vec3 stood = dead->transform().position();
    EXPECT_NEAR(glm::length(stood - Vec3{3, 0, 10}), 0, 1e-4f);
    // The character itself may outlive the hit for a moment, so its end is checked after these
    // frames.
    frames(2);
    EXPECT_FALSE(alive);

    // The limp parts fall, stop where they land and stay there.
    frames(120);
    std::vector<Vec3> rest;
    for (Rigidbody* part : dead->get_components_in_children<Rigidbody>()) {
        // A kinematic body is no longer moved by gravity or contacts, which is what holds a landed
        // part in place.
        EXPECT_TRUE(part->is_kinematic) << part->object().name;
        const Vec3 p = part->transform().position();
        // With the ground's top at y 0, these two limits catch a part frozen in mid-air as well as
        // one that sank through.
        EXPECT_LT(p.y, 0.35f) << part->object().name;
        EXPECT_GT(p.y, 0.0f) << part->object().name;
        // Height is left out, so this measures how far the part was thrown sideways.
        EXPECT_LT(glm::length(Vec2{p.x - stood.x, p.z - stood.z}), 2.5f) << part->object().name;
        rest.push_back(p);
    }
    EXPECT_GE(rest.size(), 6u); // head, torso and four limbs
    frames(60);
    // Positions are paired by index, which relies on the second walk meeting the same parts in the
    // same order as the first.
    size_t i = 0;
    for (Rigidbody* part : dead->get_components_in_children<Rigidbody>())
        EXPECT_NEAR(glm::length(part->transform().position() - rest[i++]), 0, 1e-4f);
}

TEST_F(TemplatesTest, ABarrelBlastKillsACharacterInsideItsRadiusOnly) {
    SceneObject* barrel = place("props/explosive_barrel", {0, 0, 0});
    // The guard stands 2 units from the barrel and the civilian 9, one on each side of the blast's
    // reach. Both are also off the line x 0 along which the ray below is shot.
    SceneObject* near = place("characters/guard", {2, 0, 0});
    SceneObject* far = place("characters/civilian", {9, 0, 0});
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);

    // What the shot resolution needs: a hit on the barrel carries its tag and reaches the blast.
    auto hit = Physics::raycast({0, 0.5f, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->tag, "barrel");
    // Climbing from the object that was hit lets the collider sit on a child of the barrel.
    auto* blast = hit->object->get_component_in_parent<explosive_barrel>();
    ASSERT_NE(blast, nullptr);
    auto* effect = barrel->get_component<ExplosionEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->is_playing());

    // The damage is expected at once: no frame runs between the blast and the checks on hp.
    blast->explode();
    EXPECT_TRUE(effect->is_playing());
    // The body capsule carries the record; the head's box is on a child without one.
    EXPECT_EQ(near->get_component<DamageManager>()->hp, 0);
    EXPECT_EQ(far->get_component<DamageManager>()->hp, 100);
}

TEST_F(TemplatesTest, TheCarFliesApartFromAnyOfItsParts) {
    SceneObject* car = place("props/car", {0, 0, 0});
    ASSERT_NE(car, nullptr);
    auto* driver = car->get_component<AiCarNew>();
    ASSERT_NE(driver, nullptr);
    // Each wheel needs a first child with the turning component, because the collider's object and
    // the visible tyre are separate.
    for (const Ref<WheelCollider>& wheel :
         {driver->wheelFL, driver->wheelFR, driver->wheelRL, driver->wheelRR}) {
        ASSERT_TRUE(wheel);
        EXPECT_TRUE(wheel->object().is_child_of(*car));
        ASSERT_NE(wheel->object().child(0), nullptr);
        EXPECT_NE(wheel->object().child(0)->get_component<RotateTyre>(), nullptr);
    }
    // A box under the car's damage record would read as a head and decide the mission.
    EXPECT_TRUE(car->get_components_in_children<BoxCollider>(true).empty());

    auto* blast = car->get_component<_explosion>();
    ASSERT_NE(blast, nullptr);
    ASSERT_TRUE(blast->fire_particles);
    EXPECT_FALSE(blast->fire_particles->active_self());
    ASSERT_FALSE(blast->parts.empty());
    for (const Ref<SceneObject>& part : blast->parts) {
        ASSERT_TRUE(part);
        EXPECT_EQ(part->tag, "car_part");
        // Whichever part is hit, the climb has to end at the car's one blast component.
        EXPECT_EQ(part->get_component_in_parent<_explosion>(), blast);
        ASSERT_NE(part->get_component<Rigidbody>(), nullptr);
        // Kinematic parts take no forces, so they stay with the car until destroy() releases them,
        // as checked further down.
        EXPECT_TRUE(part->get_component<Rigidbody>()->is_kinematic);
        EXPECT_NE(part->get_component<CapsuleCollider>(), nullptr);
    }

    // A shot from the side meets a car part.
    auto hit = Physics::raycast({-10, 0.62f, 0.05f}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    // The tag tells a hit on a loose part's collider from one on the car's root, so the parts have
    // to be what a shot meets first.
    EXPECT_EQ(hit->object->tag, "car_part");

    blast->destroy();
    EXPECT_TRUE(blast->fire_particles->active_self());
    for (const Ref<SceneObject>& part : blast->parts)
        EXPECT_TRUE(part->get_component<Rigidbody>()->is_dynamic()) << part->name;
    auto* record = car->get_component<DamageManager>();
    ASSERT_NE(record, nullptr);
    // The parts come loose at once but the record is untouched right after destroy(). The hp drops
    // to 0 later, within the 125 frames below, so code that reads it straight away still sees a
    // living car.
    EXPECT_EQ(record->hp, 100);
    frames(125);
    EXPECT_EQ(record->hp, 0);
}

TEST_F(TemplatesTest, TheCarRollsForwardOnItsWheels) {
    // Placed slightly above the ground, so the wheels settle onto it instead of starting inside
    // it.
    SceneObject* car = place("props/car", {0, 0.1f, 0});
    ASSERT_NE(car, nullptr);
    // Nothing here gives the car an order; its own components have to set it moving.
    frames(180);
    const Vec3 p = car->transform().position();
    // Forward is +z. The limit on x keeps the car from passing by sliding or turning off to the
    // side.
    EXPECT_GT(p.z, 0.5f);
    EXPECT_LT(std::abs(p.x), 1.0f);
    // The up direction's y is the cosine of the tilt, so 0.95 allows about 18 degrees.
    EXPECT_GT(car->transform().up().y, 0.95f); // still on its wheels
}

TEST_F(TemplatesTest, TheHelicopterRotorIsItsFirstChildAndEveryHitReadsHeli) {
    SceneObject* heli = place("props/helicopter", {0, 0, 0});
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(heli->tag, "heli");
    ASSERT_NE(heli->child(0), nullptr);
    EXPECT_NE(heli->child(0)->get_component<RotateTyre>(), nullptr);
    // Placed still: a level starts the flight.
    auto* fly = heli->get_component<heli_fly>();
    // Found even though it is switched off; a level that wants the helicopter to fly has to enable
    // it.
    ASSERT_NE(fly, nullptr);
    EXPECT_FALSE(fly->enabled());
    // As with the car, a box below the root could be taken for a head.
    EXPECT_TRUE(heli->get_components_in_children<BoxCollider>(true).empty());
    auto hit = Physics::raycast({0, 1.4f, -20}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->tag, "heli");
    // Taken after the two frames that place() ran, so this compares a settled helicopter with
    // itself 30 frames later.
    const Vec3 before = heli->transform().position();
    frames(30);
    EXPECT_NEAR(glm::length(heli->transform().position() - before), 0, 1e-4f);
}

} // namespace
} // namespace veltrane::test
