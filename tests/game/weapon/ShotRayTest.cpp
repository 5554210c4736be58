/*
 * Tests the whole path of a shot, from the aiming camera's ray through real colliders to the hit's
 * effect on the mission, and also the reach of a barrel's blast. Each shooting test places a
 * target 30 units away, turns the camera to a point on it and fires. Colliders need frames to
 * settle after they are placed, so the order is place, aim, shoot.
 */
#include "game/weapon/GunAnimated.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/characters/explosive_barrel.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::test {
namespace {

// The rifle with a real aiming camera and targets with real colliders: a capsule body on the
// character and a box head on its child "Head", outside the capsule.
class ShotRayTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        central(1);
        level();
        SceneObject* eye = Runtime::create_object("FPSCamera");
        camera = eye->add_component<Camera>();
        bullet_template = std::make_unique<SceneObject>("Bullet");
        gun = Runtime::create_object("Rifle")->add_component<GunAnimated>();
        gun->Bullets = TemplateRef{"Bullet", bullet_template.get()};
        // The ray comes from this camera, so its direction alone chooses what is hit.
        gun->NormalCamera = ref(camera);
        advance(0.3);
    }

    SceneObject* target_at(Vec3 position) {
        SceneObject* man = character("Target", "Criminal", 100);
        man->transform().set_position(position);
        auto* body = man->add_component<CapsuleCollider>();
        body->height = 1.6f;
        SceneObject* head = man->child(0);
        // The capsule reaches 0.8 above the centre and the head box spans 1.05 to 1.35, so the gap
        // keeps a head shot from touching the body.
        head->transform().set_local_position({0, 1.2f, 0});
        head->add_component<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        frames(2); // the colliders stand where they were placed at the next fixed step
        return man;
    }

    void aim_at(Vec3 point) {
        camera->transform().look_at(point);
        frames(1);
    }

    Camera* camera = nullptr;
    std::unique_ptr<SceneObject> bullet_template;
    GunAnimated* gun = nullptr;
};

TEST_F(ShotRayTest, AHeadShotThroughTheRayDecidesTheLastTarget) {
    SceneObject* man = target_at({0, 0, 30});
    aim_at({0, 1.2f, 30});
    gun->Shoot();
    EXPECT_EQ(Gun::Var1, 4);
    EXPECT_EQ(Gun::HeadshotCounter, 1);
    EXPECT_EQ(gun->head_shot_person_name, "Head");
    // The ray struck the child's box, yet the recorded enemy is the character that owns it.
    EXPECT_EQ(gun->MyEnemy, man);
}

TEST_F(ShotRayTest, ABodyShotScoresTheBody) {
    target_at({0, 0, 30});
    aim_at({0, 0, 30});
    gun->Shoot();
    EXPECT_EQ(Gun::Var1, 4); // 100 hp: the last target's body hit decides too
    EXPECT_EQ(Gun::HeadshotCounter, 0);
    EXPECT_EQ(gun->body_shot_score, 100);
}

// The aim is on the head, which would decide the mission with the camera on. With it off the round
// is still spent and counted, but nothing is struck.
TEST_F(ShotRayTest, NoRayWhileTheAimingCameraIsOff) {
    target_at({0, 0, 30});
    aim_at({0, 1.2f, 30});
    camera->set_enabled(false);
    gun->Shoot();
    EXPECT_EQ(gun->bullets_fired, 1);
    EXPECT_EQ(Gun::Var1, 0);
    EXPECT_TRUE(Gun::Active);
}

TEST_F(ShotRayTest, TheBarrelHurtsEachRecordOncePerColliderOfItsObject) {
    SceneObject* near = character("Near", "Criminal", 300);
    near->add_component<CapsuleCollider>();
    // The second collider makes the blast count twice: 300 - 2 * 100 = 100. The far target, 20
    // units from the barrel, keeps its 300.
    near->add_component<BoxCollider>();
    near->transform().set_position({2, 0, 0});
    SceneObject* far = character("Far", "Criminal", 300);
    far->add_component<CapsuleCollider>();
    far->transform().set_position({20, 0, 0});
    auto* barrel = Runtime::create_object("Barrel")->add_component<explosive_barrel>();
    // The blast has to find the colliders at their new positions, so frames must pass before it.
    frames(2);
    barrel->explode();
    EXPECT_EQ(hp_of(near), 100);
    EXPECT_EQ(hp_of(far), 300);
}

} // namespace
} // namespace veltrane::test
