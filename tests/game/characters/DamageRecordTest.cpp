/*
 * Checks what happens to a character or vehicle when its health runs out: whether it is hidden,
 * removed or left standing, and whether a body takes its place. The tests build characters with
 * MissionFixture, lower hp directly or through ApplyDamage, and then run frames, because the
 * damage components react during updates and not at the moment of the change. A Ref taken
 * beforehand shows whether the object still exists, and bodies are counted by the name of their
 * clones.
 */
#include "game/characters/DamageManager.h"
#include "game/characters/DamageManager1.h"
#include "game/characters/_explosion.h"
#include "game/characters/damage_manager_1.h"
#include "game/characters/damage_manager_2.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::test {
namespace {

class DamageTest : public MissionFixture {
protected:
    // Adds one for each object in the scene with exactly this name. Spawned bodies are named
    // "Body(Clone)", so the template itself is not counted.
    int count(const std::string& name) const {
        int n = 0;
        scene->visit([&](SceneObject& o) { n += o.name == name; });
        return n;
    }
    // The template for bodies. The fixture owns it, and the TemplateRefs in the tests take only
    // its raw pointer, so it has to outlive the frames that spawn from it.
    std::unique_ptr<SceneObject> body = std::make_unique<SceneObject>("Body");
};

TEST_F(DamageTest, PoseIsCopiedIntoSameNamedChildren) {
    SceneObject* source = Runtime::create_object("Man");
    SceneObject* arm = Runtime::create_object("Arm", source);
    SceneObject* copy = Runtime::create_object("Body");
    SceneObject* copy_arm = Runtime::create_object("Arm", copy);
    SceneObject* stray = Runtime::create_object("Tail", copy);
    source->transform().set_position({1, 2, 3});
    arm->transform().set_local_position({0, 1, 0});
    // Children are matched by name, but the two roots are paired as given: Man's pose reaches Body
    // although the names differ. The arm then sits at (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    DamageRecord::CopyTransformsRecurse(*source, *copy);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(copy_arm->transform().position(), Vec3(1, 3, 3));
    EXPECT_EQ(stray->transform().position(),
              Vec3(1, 2, 3)); // no counterpart: moves with its parent only
}

TEST_F(DamageTest, ApplyDamageNeverHurtsTheDead) {
    struct Row {
        int hp, damage, after;
    };
    // Damage counts only while hp is above zero, so 0 and -1 stay as they are. The result is not
    // held at zero: 100 - 201 leaves -101.
    const Row rows[] = {
        {100, 100, 0}, {100, 201, -101}, {200, 100, 100}, {0, 100, 0}, {-1, 50, -1}};
    for (const Row& r : rows) {
        auto* record = Runtime::create_object("Man")->add_component<DamageManager>();
        record->hp = r.hp;
        record->ApplyDamage(r.damage, {}, 12.5f);
        EXPECT_EQ(record->hp, r.after) << r.hp << " - " << r.damage;
    }
}

TEST_F(DamageTest, TheGeneralRecordLeavesOneBodyForTwoHundredSeconds) {
    SceneObject* man = character("Man", "Criminal");
    man->get_component<DamageRecord>()->deadbody = {TemplateRef{"Body", body.get()}};
    frames(1);
    // Setting hp directly goes round ApplyDamage, so the component has to notice the death by
    // itself in the next frames.
    man->get_component<DamageRecord>()->hp = 0;
    Ref<SceneObject> alive = ref(man);
    frames(3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(count("Body(Clone)"), 1);
    // After 199 one-second frames the body is still there. The two further frames carry its age
    // past 200 seconds with room to spare.
    for (int i = 0; i < 199; ++i)
        Runtime::frame(1.0f);
    EXPECT_EQ(count("Body(Clone)"), 1);
    Runtime::frame(1.0f);
    Runtime::frame(1.0f);
    EXPECT_EQ(count("Body(Clone)"), 0);
}

TEST_F(DamageTest, TheSecondVariantHidesAtOnceAndGoesASecondLater) {
    SceneObject* man = character<damage_manager_2>("Man", "Criminal");
    man->get_component<DamageRecord>()->deadbody = {TemplateRef{"Body", body.get()}};
    frames(1);
    man->get_component<DamageRecord>()->hp = -1;
    Ref<SceneObject> alive = ref(man);
    frames(1);
    // Hidden and destroyed are separate steps here: after one frame the object still exists but is
    // inactive, and only the later wait of 1.1 seconds removes it. The assertion must stop the
    // test if it fails, since man is used next.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(man->active_self());
    advance(1.1);
    EXPECT_FALSE(alive);
    for (int i = 0; i < 15; ++i)
        Runtime::frame(1.0f);
    // Read after fifteen more seconds, so this shows that no body remains by then, not that none
    // ever appeared.
    EXPECT_EQ(count("Body(Clone)"), 0);
}

TEST_F(DamageTest, WithoutDeadBodiesTheCharacterFallsWhereItStandsAndStaysDown) {
    SceneObject* man = character("Man", "Criminal");
    Animator* anim = man->add_component<Animator>();
    std::string error;
    ASSERT_TRUE(anim->set_controller("character", error)) << error;
    // The character is walking when it dies, so reaching the Die state shows that death overrides
    // a movement flag that is still set.
    anim->set_bool("Walk", true);
    NavMeshAgent* agent = man->add_component<NavMeshAgent>();
    frames(1);
    man->get_component<DamageRecord>()->hp = 0;
    Ref<SceneObject> alive = ref(man);
    frames(5);
    advance(3);
    EXPECT_TRUE(alive) << "no body takes its place, so it stays";
    EXPECT_TRUE(man->active_self());
    EXPECT_EQ(anim->current_state_name(), "Die");
    EXPECT_TRUE(agent->is_stopped());
    // A prop with no controller (a car, the helicopter) is left as it was.
    SceneObject* car = character("Car", "Untagged");
    frames(1);
    car->get_component<DamageRecord>()->hp = 0;
    frames(5);
    EXPECT_TRUE(car->active_self());
}

TEST_F(DamageTest, TheFirstVariantKeepsTheCharacterAndLeavesBodyZeroOnce) {
    SceneObject* man = character<damage_manager_1>("Man", "Criminal");
    man->get_component<DamageRecord>()->deadbody = {TemplateRef{"Body", body.get()}};
    frames(1);
    man->get_component<DamageRecord>()->ApplyDamage(100, {}, 0, 5);
    // The character stays in the scene with its health gone for several frames, so a count of one
    // shows that the body is not spawned again in each of them.
    frames(3);
    EXPECT_EQ(count("Body(Clone)"), 1);
    EXPECT_TRUE(man->active_self());
}

TEST_F(DamageTest, AVehicleBlownApartLosesItsHealthTwoSecondsLater) {
    SceneObject* car = character("Car", "car_part");
    auto* blast = car->add_component<_explosion>();
    blast->fire_particles = ref(Runtime::create_object("Fire"));
    // The fire starts inactive so that the check after destroy() can see it being switched on.
    blast->fire_particles->set_active(false);
    frames(1);
    blast->destroy();
    EXPECT_TRUE(blast->fire_particles->active_self());
    // The checks at 1.9 and 2.1 seconds lie on either side of the two-second delay. The fire shows
    // at once, while the health drops from 100 to 0 only in between.
    advance(1.9);
    EXPECT_EQ(hp_of(car), 100);
    advance(0.2);
    EXPECT_EQ(hp_of(car), 0);

    blast->destroy_failed();
    advance(3);
    EXPECT_EQ(hp_of(car), 0); // health untouched this time
}

} // namespace
} // namespace veltrane::test
