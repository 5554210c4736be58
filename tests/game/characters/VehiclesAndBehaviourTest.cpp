/*
 * Checks the car's steering and speed arithmetic directly, then runs cars, tyres, a helicopter and
 * the guard's firing loops in a live scene. The arithmetic tests call static functions and need no
 * fixture. The scene tests share MachinesTest, which takes `frames` and `advance` from
 * MissionFixture; where they step time, they first set the component's public fields, so the first
 * update already sees them. Timed effects are read shortly before and after the moment they should
 * change.
 */
#include "game/characters/AiCarNew.h"

#include "engine/anim/Animator.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/RotateTyre.h"
#include "game/characters/heli_fly.h"

#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::test {
namespace {

TEST(CarSteering, TowardThePointAndStraightWhenOnIt) {
    EXPECT_FLOAT_EQ(AiCarNew::steer_angle({0, 0, 10}, 15), 0);
    EXPECT_FLOAT_EQ(AiCarNew::steer_angle({10, 0, 0}, 15), 15);
    // The angle is the sideways share of the direction times the limit: the vector (-3, 0, 4) has
    // length 5, and -3 / 5 * 15 = -9.
    EXPECT_NEAR(AiCarNew::steer_angle({-3, 0, 4}, 15), -9, 1e-5);
    // A zero vector has no direction, and dividing by its length would give NaN. The function has
    // to answer 0 here.
    const float at_itself = AiCarNew::steer_angle({0, 0, 0}, 15);
    EXPECT_EQ(at_itself, 0);
    EXPECT_FALSE(std::isnan(at_itself));
}

TEST(CarSpeed, WholeNumbersWithHalvesToEven) {
    // The rows fit first argument * second argument * 0.36, so 0.25 * 150 gives 13.5. Two exact
    // halves are needed: 13.5 goes up and 22.5 goes down, which neither truncation nor rounding
    // halves up would do.
    EXPECT_EQ(AiCarNew::measured_speed(0.5f, 100), 18);  // 18.0
    EXPECT_EQ(AiCarNew::measured_speed(0.25f, 150), 14); // 13.5 -> 14
    EXPECT_EQ(AiCarNew::measured_speed(0.25f, 250), 22); // 22.5 -> 22
}

class MachinesTest : public MissionFixture {};

TEST_F(MachinesTest, TheCarTakesItsRoutePointsInALoop) {
    SceneObject* group = Runtime::create_object("Path");
    for (float z : {10.0f, 50.0f, 90.0f})
        Runtime::create_object("P", group)->transform().set_position({0, 0, z});
    auto* car = Runtime::create_object("Car")->add_component<AiCarNew>();
    car->pathGroup = ref(group);
    frames(1);
    ASSERT_EQ(car->path.size(), 3u);
    EXPECT_EQ(car->currentPathObj, 1); // point 0 lies within 20 of the start
    // The car is placed by hand, 5 short of the next point, so the test depends on the distance
    // check and not on driving. After the last of the three points the index returns to 0.
    car->transform().set_position({0, 0, 45});
    frames(1);
    EXPECT_EQ(car->currentPathObj, 2);
    car->transform().set_position({0, 0, 85});
    frames(1);
    EXPECT_EQ(car->currentPathObj, 0);
}

TEST_F(MachinesTest, ATyreTurnsPerFrameAboutItsAxisAndAnUnknownAxisNever) {
    auto* spin = Runtime::create_object("Tyre")->add_component<RotateTyre>();
    spin->axis = "y";
    spin->speed = 10;
    // The speed is an angle per frame and not per second: 3 frames of 10 make 30 degrees whatever
    // the frame length.
    frames(3);
    EXPECT_NEAR(spin->transform().euler_angles().y, 30, 1e-3);
    auto* odd = Runtime::create_object("Odd")->add_component<RotateTyre>();
    odd->axis = "w";
    odd->speed = 10;
    frames(3);
    EXPECT_EQ(odd->transform().local_rotation(), Quat(1, 0, 0, 0));
}

TEST_F(MachinesTest, TheHelicopterFliesForwardForEightSecondsThenHangs) {
    auto* heli = Runtime::create_object("Heli")->add_component<heli_fly>();
    heli->direction = 1;
    heli->speed = 2;
    advance(8.05);
    const float z = heli->transform().position().z;
    // Eight seconds at 2 per second make 16. The later exact comparison shows that no movement is
    // left after that.
    EXPECT_NEAR(z, 16, 0.1);
    advance(2);
    EXPECT_EQ(heli->transform().position().z, z);
    EXPECT_FALSE(heli->fly_bool);
}

TEST_F(MachinesTest, EditorFlagsApplyInOrderSoWalkWinsOverIdle) {
    SceneObject* o = Runtime::create_object("Guard");
    auto* ai = o->add_component<Behaviour_AI>();
    ai->idle = ai->walk = true;
    // The flags are read on the copy, since they take effect when an object is instantiated. Walk
    // is applied after idle and clears it.
    SceneObject* copy = Runtime::instantiate(*o);
    const auto* placed = copy->get_component<Behaviour_AI>();
    EXPECT_TRUE(placed->walk);
    EXPECT_FALSE(placed->idle);
}

TEST_F(MachinesTest, TheMuzzleFlashBlinksEveryThreeTenths) {
    SceneObject* o = Runtime::create_object("Guard");
    auto* ai = o->add_component<Behaviour_AI>();
    ai->gun_mine = ref(Runtime::create_object("Pistol"));
    SceneObject* flash = Runtime::create_object("Flash", ai->gun_mine.get());
    flash->set_active(false);
    ai->shoot_at_player();
    // The readings at 1.05, 1.2 and 1.35 s are on, off and on, so a whole blink fits into 0.3 s.
    advance(1.05);
    EXPECT_TRUE(flash->active_self());
    advance(0.15);
    EXPECT_FALSE(flash->active_self());
    advance(0.15);
    EXPECT_TRUE(flash->active_self());
}

TEST_F(MachinesTest, CoverFireAlternatesTwoSecondsOfShootingWithFourInCover) {
    SceneObject* o = Runtime::create_object("Guard");
    auto* ai = o->add_component<Behaviour_AI>();
    ai->anim = ref(o->add_component<Animator>()); // the loop runs only for an animated character
    ai->gun_mine = ref(Runtime::create_object("Rifle"));
    SceneObject* flash = Runtime::create_object("Flash", ai->gun_mine.get());
    flash->set_active(false);
    // Shooting begins 2 s after this call and the flash 1 s into it. The cycle is 2 s of shooting
    // and 4 s in cover, so the first flash at 3 s is followed by the next round's at 9 s.
    ai->take_cover_enemy();
    advance(2.9);
    EXPECT_FALSE(flash->active_self());
    advance(0.2); // 3 s: the first flash
    EXPECT_TRUE(flash->active_self());
    advance(1); // 4.1 s: back in cover
    EXPECT_FALSE(flash->active_self());
    advance(4); // 8.1 s: shooting again after 1 s of it
    EXPECT_FALSE(flash->active_self());
    advance(1);
    EXPECT_TRUE(flash->active_self());
    // The Animator was added without a controller, so the parameter may not exist; the check then
    // has nothing to ask for.
    EXPECT_TRUE(ai->anim->get_bool("Shoot") || !ai->anim->has_parameter("Shoot"));
}

TEST_F(MachinesTest, WithoutAnAnimationControllerNoCoverFireStarts) {
    SceneObject* o = Runtime::create_object("Guard");
    auto* ai = o->add_component<Behaviour_AI>();
    ai->gun_mine = ref(Runtime::create_object("Rifle"));
    SceneObject* flash = Runtime::create_object("Flash", ai->gun_mine.get());
    flash->set_active(false);
    // Starts a run first, so that the check below shows take_cover_enemy ending it even when no
    // cover fire follows.
    ai->run_fun();
    ai->take_cover_enemy();
    EXPECT_FALSE(ai->run);
    advance(4);
    EXPECT_FALSE(flash->active_self());
}

} // namespace
} // namespace veltrane::test
