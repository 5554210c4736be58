/*
 * Tests the rifle's firing cycle and what a hit means for the mission. Tests either press Shoot
 * and step the bolt and reload by hand, or pass a made-up ShotHit to apply_hit, which needs no
 * camera or colliders. The outcome is read from Gun's static values, the GameStat result and the
 * level AI's enabled state: here Var1 is 2 after a failing shot, 1 or 4 after a deciding one, and
 * 0 when a wall or patrol soldier settles nothing. Those statics outlive a scene, so tests with
 * several cases depend on SetUp and reset_process_values between them.
 */
#include "game/weapon/GunAnimated.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/ImpactEffect.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/Level17.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::test {
namespace {

class RifleTest : public MissionFixture {
protected:
    // Several tests call this again in mid-test to get a fresh mission, so it has to replace every
    // member; pointers taken before such a call must not be used after it.
    void SetUp() override {
        MissionFixture::SetUp();
        central(1);
        rules = level();
        bullet_template = std::make_unique<SceneObject>("Bullet");
        gun = Runtime::create_object("Rifle")->add_component<GunAnimated>();
        // The rifle gets a raw pointer to the template, which the fixture owns and must keep alive
        // while shots can be fired.
        gun->Bullets = TemplateRef{"Bullet", bullet_template.get()};
        gun->FireButton = ref(Runtime::create_object("FireButton"));
        gun->Slider = ref(Runtime::create_object("ZoomSlider"));
        advance(0.3); // a mission is never shot at within its first FireRate
    }

    // Runs frames, working the bolt and the reload as a controller would, until the rifle is
    // ready again (or `limit` frames).
    void cycle(int limit = 600) {
        // Each frame reports an animation name and its progress; 1.0 means that the bolt or reload
        // has finished, so neither takes its real time here.
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (gun->gunState == Gun::Bolt)
                gun->advance_cycle("Bolt", 1.0f);
            else if (gun->gunState == Gun::Reloading)
                gun->advance_cycle("Reload", 1.0f);
            else
                gun->advance_cycle("Idle", 0);
            // Idle alone is not enough: without a chambered round or with the cooldown still
            // running, the next Shoot would fire nothing. A rifle that cannot load never gets
            // here, and the limit ends the loop without an error.
            if (gun->gunState == Gun::Idle && gun->AmmoIn > 0 &&
                Time::time > gun->timefire + gun->FireRate)
                return;
        }
    }

    // Counts by the name that a copy of the "Bullet" template gets, so renaming the template in
    // SetUp would make every count zero.
    int visible_bullets() const {
        int n = 0;
        scene->visit([&](SceneObject& o) {
            if (o.name == "Bullet(Clone)") ++n;
        });
        return n;
    }

    // The hit lies at the object's own origin, and `box` says whether the round struck a head box.
    // No surface normal is given.
    ShotHit at(SceneObject* o, bool box) { return ShotHit{o, box, o->transform().position()}; }

    mission_initial_work* rules = nullptr;
    std::unique_ptr<SceneObject> bullet_template;
    GunAnimated* gun = nullptr;
};

TEST_F(RifleTest, TheStartingRifleFiresThreeRoundsBeforeItReloads) {
    // Two rounds in the magazine and one already in the chamber make the three shots.
    gun->ClipSize = gun->Clip = 2;
    int before_reload = 0;
    for (int attempt = 0; attempt < 10 && gun->gunState != Gun::ReloadRequested; ++attempt) {
        const int fired = gun->bullets_fired;
        gun->Shoot();
        // Counted before the state is checked, so a shot that itself leads to the reload request
        // is not lost.
        before_reload += gun->bullets_fired - fired;
        if (gun->gunState == Gun::ReloadRequested) break;
        cycle();
    }
    EXPECT_EQ(before_reload, 3);
    // The reload puts two rounds in the magazine and moves one of them to the chamber, which
    // leaves one in each.
    cycle();
    // The refilled magazine chambers its first round, so later magazines give ClipSize shots.
    EXPECT_EQ(gun->Clip, 1);
    EXPECT_EQ(gun->AmmoIn, 1);
}

TEST_F(RifleTest, TheGateFiresOnceAndQueuesNothing) {
    gun->Shoot();
    gun->Shoot(); // the same instant
    EXPECT_EQ(gun->bullets_fired, 1);
    frames(6); // 0.1 s: still in cooldown
    gun->Shoot();
    EXPECT_EQ(gun->bullets_fired, 1);
    // Runs past the cooldown, so a press that had been remembered would have fired by now.
    cycle();
    EXPECT_EQ(gun->bullets_fired, 1); // nothing fired by itself afterwards
    gun->Shoot();
    EXPECT_EQ(gun->bullets_fired, 2);
}

TEST_F(RifleTest, AnEmptyRifleWithoutReserveNeverLoads) {
    // Every source of rounds has to be shut off: the endless reserve, the pack, the magazine and
    // the chamber.
    gun->InfinityAmmo = false;
    gun->AmmoPack = 0;
    gun->Clip = 0;
    gun->AmmoIn = 0;
    for (int i = 0; i < 5; ++i) {
        gun->Shoot();
        EXPECT_EQ(gun->gunState, Gun::ReloadRequested);
        // With nothing to load, the request falls back to Idle instead of going on to Reloading,
        // and the next press asks again.
        gun->advance_cycle("Idle", 0);
        EXPECT_EQ(gun->gunState, Gun::Idle);
        frames(20);
    }
    EXPECT_EQ(gun->bullets_fired, 0);
    EXPECT_EQ(gun->Clip, 0);
}

TEST_F(RifleTest, AnUnzoomedReloadRemembersTheMinimum) {
    gun->temp_val_slider = -12; // left over from a zoomed reload
    gun->Clip = 0;
    gun->AmmoIn = 0;
    // Two idle reports take the empty rifle into Reloading, with no press of the trigger.
    gun->advance_cycle("Idle", 0);
    gun->advance_cycle("Idle", 0);
    EXPECT_EQ(gun->gunState, Gun::Reloading);
    EXPECT_EQ(gun->temp_val_slider, gun->slider_minimum());
}

TEST_F(RifleTest, TheShotBudgetFailsOnTheFourthShotWhileTargetsRemain) {
    // Two targets are counted but none stands in the scene, so no hit can settle the mission
    // before the budget does. Shots one to three leave the result open and the fourth reaches the
    // limit of 4.
    counter->TotalEnemies = 2;
    rules->bullet_check = true;
    rules->bullets_check_number = 4;
    for (int shot = 1; shot <= 4; ++shot) {
        gun->Shoot();
        EXPECT_EQ(gun->bullets_fired, shot);
        EXPECT_EQ(stat->result(), shot < 4 ? GameStat::Result::None : GameStat::Result::Failure)
            << shot;
        cycle();
    }
    EXPECT_EQ(Gun::Var1, 2);
    EXPECT_FALSE(gun->FireButton->active_self());
    EXPECT_TRUE(ai->enabled());
}

TEST_F(RifleTest, TheLastUnhurtTargetNeedsTwoBodyHits) {
    // A body hit takes 100, so the first leaves 100 of 200 and the rifle stays active. The second
    // would bring the target to 0, which makes it the deciding shot.
    SceneObject* target = character("Target", "Criminal", 200);
    gun->apply_hit(at(target, false));
    EXPECT_EQ(hp_of(target), 100);
    EXPECT_EQ(Gun::Var1, 5);
    EXPECT_TRUE(Gun::Active);
    EXPECT_EQ(Prefs::get_int(keys::total_score), 100);
    EXPECT_EQ(Prefs::get_int(keys::body_shot_score), 100);
    gun->apply_hit(at(target, false));
    EXPECT_EQ(Gun::Var1, 4);
    EXPECT_FALSE(Gun::Active);
    EXPECT_EQ(Gun::dummyVar, 1);
    EXPECT_EQ(hp_of(target), 100); // the bullet camera deals the decisive damage
}

TEST_F(RifleTest, AHeadShotOnTheLastTargetDecidesAtOnce) {
    SceneObject* target = character("Target", "Criminal", 200);
    // The struck object is the child "Head", not the character, and that is the name the rifle
    // records. A head scores 200 where a body scores 100.
    gun->apply_hit(at(target->child(0), true));
    EXPECT_EQ(Gun::Var1, 4);
    EXPECT_EQ(Gun::HeadshotCounter, 1);
    EXPECT_EQ(Prefs::get_int(keys::head_shot_score), 200);
    EXPECT_EQ(Prefs::get_int(keys::total_score), 200);
    EXPECT_EQ(gun->head_shot_person_name, "Head");
}

TEST_F(RifleTest, ATwoHeadShotMissionFailsOnAnyEarlierKill) {
    rules->headshot = true;
    rules->head_shot_range = 2;
    SceneObject* target = character("Target", "Criminal", 100);
    gun->apply_hit(at(target->child(0), true)); // 1 < 2
    EXPECT_EQ(Gun::Var1, 2);
    // The failing hit deals its damage at once, 100 - 200 = -100, unlike a deciding shot, which
    // leaves it to the bullet camera.
    EXPECT_EQ(hp_of(target), -100);
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
}

TEST_F(RifleTest, RunningTargetsMustBeRunning) {
    rules->running_killing = true;
    for (bool running : {false, true}) {
        SetUp();
        // SetUp has just pointed rules at a new mission, so the flag must be set on that one for
        // each pass.
        rules->running_killing = true;
        SceneObject* target = character("Target", "Criminal");
        target->add_component<Behaviour_AI>()->run = running;
        gun->apply_hit(at(target->child(0), true));
        EXPECT_EQ(Gun::Var1, running ? 1 : 2) << running;
        EXPECT_EQ(Gun::running_killing_counter, running ? 1 : 0);
        // Var1 and the running counter are static and would carry over into the next pass.
        reset_process_values();
    }
}

TEST_F(RifleTest, ScoreMissions) {
    rules->score_based_level_check = true;
    rules->score_required_val = 700;
    SceneObject* last = character("Last", "Criminal");
    gun->apply_hit(at(last, false));
    EXPECT_EQ(Gun::Var1, 2); // 100 < 700

    SetUp();
    rules->score_based_level_check = true;
    rules->score_required_val = 700;
    counter->TotalEnemies = 3;
    // The rifle keeps its own running total beside the stored one, so both start at 600. The hit
    // adds 100, and reaching 700 exactly is enough even with three targets counted.
    Prefs::set_int(keys::total_score, 600);
    gun->total_score = 600;
    SceneObject* early = character("Early", "Criminal", 200);
    gun->apply_hit(at(early, false)); // 700 reached while targets remain
    EXPECT_EQ(Gun::Var1, 1);
    EXPECT_FALSE(Gun::Active);
}

TEST_F(RifleTest, InnocentsAndHelicoptersFailEvenThroughAHeadBox) {
    SceneObject* lady = character("Lady", "floor1");
    gun->apply_hit(at(lady->child(0), true));
    EXPECT_EQ(Gun::Var1, 2);
    EXPECT_EQ(gun->a, 1);
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
    EXPECT_EQ(visible_bullets(), 0);

    // Unlike the innocent, the helicopter does not fail the mission at once: the level AI is
    // switched on first, and the result stays open until the delay has passed.
    SetUp();
    SceneObject* heli = character("Heli", "heli");
    gun->apply_hit(at(heli->child(0), true));
    EXPECT_EQ(Gun::Var1, 2);
    EXPECT_TRUE(ai->enabled());
    EXPECT_EQ(stat->result(), GameStat::Result::None); // the level AI has the first word
    EXPECT_EQ(hp_of(heli), 0);
    // A level whose reaction ends nothing still ends: the target is lost.
    advance(Gun::helicopter_failure_delay + 0.1);
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);
}

// The two halves differ in the tag: a head on "floor2" fails the mission, while one on "floor"
// decides it.
TEST_F(RifleTest, AHeadThatCountsForNothingFailsInsteadOfDecidingNothing) {
    SceneObject* smith = character("Mr. Smith", "floor2");
    gun->apply_hit(at(smith->child(0), true));
    EXPECT_EQ(Gun::Var1, 2);
    EXPECT_EQ(stat->result(), GameStat::Result::Failure);

    SetUp();
    SceneObject* guard = character("Guard", "floor");
    gun->apply_hit(at(guard->child(0), true));
    EXPECT_EQ(Gun::Var1, 1) << "a guard's head still decides it";
}

TEST_F(RifleTest, ARoundLeavesBloodOnACharacterAndDustOrSparksOnAnythingElse) {
    struct Row {
        const char* what;
        int layer;
        bool character;
        const char* mark;
        bool sparks;
    };
    // A character gets blood; for anything else the layer chooses between plain dust and dust with
    // sparks.
    for (const Row& row :
         {Row{"wall", layers::Default, false, "Impact Mark", false},
          Row{"parked car", layer_from_name("Vehicle"), false, "Impact Mark", true},
          Row{"innocent", layer_from_name("Character"), true, "Blood Mark", false}}) {
        SCOPED_TRACE(row.what);
        SetUp();
        SceneObject* struck =
            row.character ? character(row.what, "floor1") : Runtime::create_object(row.what);
        // Set after creation so that it replaces whatever layer the object was made with.
        struck->layer = row.layer;
        const Vec3 point{1, 2, 30};
        // The normal points along -Z, and the mark has to face the same way.
        gun->apply_hit(ShotHit{struck, false, point, Vec3(0, 0, -1)});
        SceneObject* mark = Runtime::find(row.mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_LT(glm::distance(mark->transform().position(), point), 0.05f)
            << "where the round struck";
        EXPECT_GT(glm::dot(mark->transform().forward(), Vec3(0, 0, -1)), 0.99f)
            << "off the surface";
        if (auto* dust = mark->get_component<ImpactEffect>()) {
            EXPECT_TRUE(dust->is_playing());
            EXPECT_EQ(dust->sparks, row.sparks);
        } else {
            ASSERT_NE(mark->get_component<BloodEffect>(), nullptr);
        }
        advance(1.5);
        EXPECT_EQ(Runtime::find(row.mark), nullptr) << "marks do not pile up";
    }
}

TEST_F(RifleTest, APatrolSoldierFallsToTheHitAndTheRifleStaysReady) {
    for (const bool head : {false, true}) {
        SetUp();
        SceneObject* soldier = character("Soldier", "Enemy", 150);
        gun->apply_hit(at(head ? soldier->child(0) : soldier, head));
        // The body hit gives 150 - 100 = 50 and the head hit 150 - 201 = -51. Even the fatal one
        // leaves the mission open, because an "Enemy" is not one of its targets.
        EXPECT_EQ(hp_of(soldier), head ? -51 : 50) << head;
        EXPECT_TRUE(Gun::Active);
        EXPECT_EQ(Gun::Var1, 0);
        EXPECT_FALSE(ai->enabled()) << "a hit is no miss";
        EXPECT_EQ(visible_bullets(), 0);
        EXPECT_EQ(stat->result(), GameStat::Result::None);
        reset_process_values();
    }
}

TEST_F(RifleTest, AWallShotOnTheSecondMissionAlertsTheLevel) {
    // The level number counts from zero, so 1 is the second mission.
    Prefs::set_int(keys::level_num, 1);
    SceneObject* wall = Runtime::create_object("Wall");
    gun->apply_hit(at(wall, true)); // a box without a damage record is no head
    EXPECT_TRUE(ai->enabled());
    EXPECT_TRUE(Gun::Active);
    EXPECT_EQ(Gun::Var1, 0);
}

TEST_F(RifleTest, ShootingTheGetawayCarLetsItsPassengersOut) {
    SceneObject* chase = Runtime::create_object("Level_17_new(Clone)");
    auto* passengers = chase->add_component<Level17>();
    // Switched off first, so that only the hit on the car can turn it on. The round strikes the
    // child, while the component sits on the parent.
    passengers->set_enabled(false);
    SceneObject* car = Runtime::create_object("Real Car", chase);
    gun->apply_hit(at(car, false));
    EXPECT_TRUE(passengers->enabled());
}

TEST_F(RifleTest, VisibleBulletsPerKindOfShot) {
    struct Row {
        const char* tag;
        bool head;
        int targets;
        int bullets;
    };
    const Row rows[] = {
        {"Untagged", false, 1, 2}, // a miss
        {"Criminal", false, 2, 1}, // a target hit that decides nothing
        {"floor", true, 1, 0},     // a decisive guard's head
        {"Untagged", true, 1, 1},  // a head that counts for nothing: a failure
        {"floor", false, 1, 0},    // a decisive floor body
    };
    for (const Row& r : rows) {
        SetUp();
        counter->TotalEnemies = r.targets;
        // With 200 health the "Criminal" survives a 100-point body hit, so that row shows a hit
        // that decides nothing.
        SceneObject* who = character("Someone", r.tag, 200);
        gun->apply_hit(at(r.head ? who->child(0) : who, r.head));
        EXPECT_EQ(visible_bullets(), r.bullets) << r.tag << " " << r.head;
        reset_process_values();
    }
}

} // namespace
} // namespace veltrane::test
