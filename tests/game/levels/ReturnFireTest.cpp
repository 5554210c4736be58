// Guards who fire back: the drain of the player's health and its overlay, the death report, the
// muzzle cycle and its projectiles reaching the player, the health bar, timed shots and the
// staged kills of a slow player.
#include "game/characters/ReturnFire.h"
#include "engine/anim/ScaleTween.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/DamageManager.h"
#include "game/characters/PlayerCube.h"
#include "game/levels/Level18Script.h"
#include "game/levels/Level27Work.h"
#include "game/levels/Level28Work.h"
#include "game/levels/Level29Work.h"
#include "game/levels/Level45Work.h"
#include "game/levels/Level5Work.h"
#include "game/levels/Level9Work.h"
#include "game/missions/mission_briefing_script.h"
#include "game/ui/PlayerHealthBar.h"
#include "game/weapon/Gun.h"
#include "game/weapon/bulet_projectile_move.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::test {
namespace {

using Result = GameStat::Result;

// Runs level scripts whose gunmen shoot back, and checks what that does to the player's health,
// the blood overlay, the mission result and the scene. The fixture provides a player, an overlay
// image and a projectile template; a test adds guards and a script to the level, changes the enemy
// count or waits, and reads the outcome after some frames. Most scripts act on their own in the
// frame loop, so their fields have to be set before the next frames run. Several tests call
// SetUp() again for each row to get a new level, while static values such as Gun::Active and
// Gun::Var1 have to be set or put back by hand.
class ReturnFireTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        // Begins with three enemies, a number at which the rooftop guards hold their fire, so a
        // test decides when shooting starts by lowering counter->TotalEnemies.
        central(3);
        lvl = level();
        // The static flag for the rifle view. Some drains require it and some rows switch it off,
        // so it is set again for each test.
        Gun::Active = true;
        SceneObject* briefing = Runtime::create_object("Mission Briefing");
        briefing->set_active(false); // its creation steps are not what is tested here
        auto* script = briefing->add_component<mission_briefing_script>();
        // Assigned by hand because the briefing object stays inactive; the overlay image is
        // attached to this shared instance.
        mission_briefing_script::instance = ref(script);
        blood = Runtime::create_object("Blood Overlay")->add_component<Image>();
        script->blood_img = ref(&blood->object());
        player = Runtime::create_object("player");
        player->tag = "PlayerCube";
        player->transform().set_position({0, 20, 0});
        player->add_component<PlayerCube>();
        auto* body = player->add_component<SphereCollider>();
        body->is_trigger = true;
        body->radius = 1.5f;
        // A template owned by the fixture and not created through the scene. Scripts get a plain
        // pointer to it and spawn copies, so it has to live as long as they may fire.
        projectile = std::make_unique<SceneObject>("Enemy Projectile");
        projectile->add_component<bulet_projectile_move>();
        projectile->add_component<SphereCollider>()->is_trigger = true;
    }

    // A shooter tagged "Criminal" at `position`, its gun number `n` with a flash child and the
    // gun's firing place.
    SceneObject* shooter(const std::string& name, int n, Vec3 position) {
        // Guns and firing places carry their number in their names, "Enemy Gun3" beside "Gun
        // Pos3", and are looked up by name, so a number should be used once per scene. The flash
        // starts switched off, so a lit one proves that a script lit it.
        SceneObject* man = person(name, "Criminal");
        man->transform().set_position(position);
        SceneObject* gun = Runtime::create_object("Enemy Gun" + std::to_string(n), man);
        Runtime::create_object("Muzzle Flash", gun)->set_active(false);
        SceneObject* place = Runtime::create_object("Gun Pos" + std::to_string(n), man);
        place->transform().set_local_position({0.3f, 1.2f, 0.5f});
        return man;
    }

    template <class Script> Script* script() { return lvl->object().add_component<Script>(); }
    TemplateRef projectile_template() const {
        return TemplateRef{"Enemy Projectile", projectile.get()};
    }

    mission_initial_work* lvl = nullptr;
    Image* blood = nullptr;
    SceneObject* player = nullptr;
    std::unique_ptr<SceneObject> projectile;
};

// One drain takes 0.2 health and adds 0.005 to the overlay's alpha. Ten frames at every second
// frame make five drains: 100 - 5 * 0.2 = 99, and 5 * 0.005 = 0.025. With three enemies or none
// the health stands still.
TEST_F(ReturnFireTest, TheRooftopDrainsEverySecondFrameWhileOneOrTwoAreLeft) {
    shooter("Terrorist 2", 2, {0, 12, 38});
    auto* work = script<Level5Work>();
    frames(10);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100); // three left: nobody fires
    counter->TotalEnemies = 2;
    frames(10);
    EXPECT_NEAR(work->PlayerHealth, 99, 1e-4);
    EXPECT_NEAR(work->alphacolor.a, 0.025f, 1e-5);
    EXPECT_EQ(blood->color, work->alphacolor);
    EXPECT_EQ(blood->color.r, 1);
    counter->TotalEnemies = 1;
    frames(10);
    EXPECT_NEAR(work->PlayerHealth, 98, 1e-4);
    counter->TotalEnemies = 0;
    frames(10);
    EXPECT_NEAR(work->PlayerHealth, 98, 1e-4);
}

// Calls the drain directly, first without and then with the demand for the rifle view. It returns
// whether health was taken, and a bullet in flight blocks both forms.
TEST_F(ReturnFireTest, NoHealthIsLostWhileThePlayersBulletFlies) {
    Gun::instance = ref(Runtime::create_object("Rifle")->add_component<Gun>());
    std::unique_ptr<SceneObject> camera = std::make_unique<SceneObject>("Bullet Camera 1");
    // The third row's bullet bears the name of this template with "(Clone)" added, the second
    // row's a different bullet name; either one has to stop the drain.
    Gun::instance->my_Bullets = {TemplateRef{"Bullet Camera 1", camera.get()}};
    struct Row {
        const char* flying; // a bullet object in the scene, or none
        bool rifle_view;
        bool drains_rooftop, drains_market;
    };
    const Row rows[] = {
        {nullptr, true, true, true},
        {"AS_Bullet 2(Clone)", true, false, false},
        {"Bullet Camera 1(Clone)", false, false, false},
        {nullptr, false, true, false}, // the rooftop does not ask for the rifle view
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.flying ? r.flying : "none") + (r.rifle_view ? " view" : ""));
        Ref<SceneObject> bullet = ref(r.flying ? Runtime::create_object(r.flying) : nullptr);
        Gun::Active = r.rifle_view;
        float health = 50;
        Color overlay{1, 0, 0, 0};
        EXPECT_EQ(ReturnFire::drain(health, true, overlay, false), r.drains_rooftop);
        EXPECT_EQ(ReturnFire::drain(health, true, overlay, true), r.drains_market);
        // The two booleans count as 0 or 1: the first row loses 0.2 twice and ends at 49.6, the
        // last row loses it once and ends at 49.8.
        EXPECT_NEAR(health, 50 - 0.2f * (r.drains_rooftop + r.drains_market), 1e-4);
        if (bullet) Runtime::destroy(bullet.get());
        // A frame for the removal to take effect, so that this row's bullet does not block the
        // drain in the next row.
        frames(1);
    }
    float health = 50;
    // A step of 0.005 from 0.998 would give 1.003, so this start shows the clamp at 1. The call
    // for the dead player before it must leave the overlay alone.
    Color overlay{1, 0, 0, 0.998f};
    Gun::Active = true;
    EXPECT_FALSE(ReturnFire::drain(health, false, overlay, true)); // already dead
    EXPECT_TRUE(ReturnFire::drain(health, true, overlay, true));
    EXPECT_FLOAT_EQ(overlay.a, 1); // fully opaque and no further
}

// The failure needs FailFlag in both levels; the market also needs the rifle view, the rooftop
// does not. Health is set to zero directly, so one frame is enough to see the report.
TEST_F(ReturnFireTest, HealthAtZeroKillsThePlayerOnceWhenTheLevelAsksForIt) {
    struct Row {
        bool market, fail_flag, rifle_view, fails;
    };
    const Row rows[] = {
        {false, true, true, true}, {false, true, false, true}, {false, false, true, false},
        {true, true, true, true},  {true, true, false, false}, {true, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.market ? "market" : "rooftop") + (r.fail_flag ? " flag" : "") +
                     (r.rifle_view ? " view" : ""));
        // A new level and result for each row, since a failure reported in one row would otherwise
        // still stand in the next. Gun::Active has to be set after this call, which switches it
        // on.
        SetUp();
        Gun::Active = r.rifle_view;
        // The cast gives both branches the common base type, through which the rest of the row
        // treats the two levels alike.
        PlayerUnderFire* w =
            r.market ? static_cast<PlayerUnderFire*>(script<Level9Work>()) : script<Level5Work>();
        w->FailFlag = r.fail_flag;
        w->PlayerHealth = 0;
        frames(1);
        EXPECT_EQ(stat->result(), r.fails ? Result::Failure : Result::None);
        EXPECT_EQ(stat->flag_fail, r.fails); // the "You are dead" panel at once
        // Reads false once the health is gone, in the rows without a failure too.
        EXPECT_FALSE(w->PlayerDeadFlag);
    }
}

// Fire opens in the very frame in which the count falls to one, and Flag, set by the test
// beforehand, drops with it. Two enemies left are still too many.
TEST_F(ReturnFireTest, TheMarketOpensFireWhenOneIsLeftAndDrainsFromThatFrame) {
    SceneObject* fat = shooter("Fat Criminal", 3, {5, 0, 40});
    SceneObject* black = shooter("Black Criminal", 2, {-5, 0, 40});
    auto* work = script<Level9Work>();
    work->Flag = true;
    black->get_component<Behaviour_AI>()->walk_fun(); // on his round
    counter->TotalEnemies = 2;
    frames(5);
    EXPECT_FALSE(param(fat, "Shoot"));
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    counter->TotalEnemies = 1;
    frames(1);
    EXPECT_FALSE(work->Flag);
    EXPECT_EQ(agent(black)->speed, 0); // stops to fire
    for (SceneObject* man : {fat, black}) {
        EXPECT_TRUE(param(man, "Shoot"));
        // From (5, 0, 40) to the player above the origin the heading is 180 degrees plus atan(5 /
        // 40), or 187.125; from x = -5 it is 180 - 7.125 = 172.875.
        EXPECT_NEAR(man->transform().euler_angles().y, man == fat ? 187.125f : 172.875f,
                    1e-2); // facing the player
    }
    const Vec3 pos3 = Runtime::find("Gun Pos3")->transform().position();
    // Opening fire also moves the gun to its numbered firing place.
    EXPECT_NEAR(glm::length(Runtime::find("Enemy Gun3")->transform().position() - pos3), 0, 1e-4);
    EXPECT_NEAR(work->PlayerHealth, 99.8f, 1e-4);
    // Ten frames in all since the count fell, at 0.2 each: 100 - 2 = 98. The market drains in each
    // frame, twice as often as the rooftop.
    frames(9);
    EXPECT_NEAR(work->PlayerHealth, 98, 1e-4);
}

// Fire is re-opened again and again during these four seconds, yet a single cycle may run.
// Overlapping cycles would light the flash more often than the three times counted here.
TEST_F(ReturnFireTest, OneMuzzleCycleFlashesEverySecondHoweverOftenFireIsOpened) {
    shooter("Terrorist 1", 1, {0, 12, 38});
    shooter("Terrorist 2", 2, {4, 12, 38});
    auto* work = script<Level5Work>();
    work->Projectile = projectile_template();
    counter->TotalEnemies = 2; // re-opens fire every second frame
    int flashes = 0;
    bool was_on = false;
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        const bool on = flash(1)->active_self();
        // Counts the change from off to on, because one flash stays lit for several frames and
        // would otherwise be counted in each of them.
        if (on && !was_on) ++flashes;
        was_on = on;
        if (i == 60 + 5) {
            EXPECT_TRUE(on); // 1 s after the first step
        }
        if (i == 60 + 15) {
            EXPECT_FALSE(on); // 0.15 s later
        }
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_TRUE(work->muzzle_cycle_running());
}

// The health falls below zero while the cycle is waiting for its first flash. The 1.5 s let that
// wait run out, after which the cycle must have stopped; the last check shows that no flash is
// left burning.
TEST_F(ReturnFireTest, TheMuzzleCycleEndsWithThePlayer) {
    shooter("Terrorist 1", 1, {0, 12, 38});
    auto* work = script<Level5Work>();
    counter->TotalEnemies = 1;
    frames(2);
    ASSERT_TRUE(work->muzzle_cycle_running());
    work->PlayerHealth = -1;
    advance(1.5);
    EXPECT_FALSE(work->muzzle_cycle_running());
    advance(2);
    EXPECT_FALSE(flash(1)->active_self());
}

// The bounds work as ranges of whole degrees, the first value included and the second not: yaw can
// be -90, -91, -92 or -93 but not -94, and pitch runs from -15 to 3. Fifty copies are tried
// because the angles can differ from one to the next.
TEST_F(ReturnFireTest, ProjectilesTakeTheirAnglesFromTheBounds) {
    const ProjectileAim aim{-15, 4, -90, -94};
    for (int i = 0; i < 50; ++i) {
        SceneObject* copy = ReturnFire::spawn_projectile(projectile_template(), {0, 0, 0}, aim);
        ASSERT_NE(copy, nullptr);
        const Vec3 f = copy->transform().forward();
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        // The sign is turned because a positive pitch points the projectile downwards. The small
        // margins in the checks absorb rounding and still reject the excluded bound itself.
        const float pitch = glm::degrees(std::asin(-f.y));
        EXPECT_LE(yaw, -90 + 1e-3);
        EXPECT_GT(yaw, -94 + 1e-3);
        EXPECT_GE(pitch, -15 - 1e-3);
        EXPECT_LT(pitch, 4 - 1e-3);
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2);
        Runtime::destroy(copy);
    }
    // Without a template nothing is spawned and the result is null, so a level with no projectile
    // set can still open fire.
    EXPECT_EQ(ReturnFire::spawn_projectile(TemplateRef{}, {0, 0, 0}, aim), nullptr);
}

// Both projectiles fly the same distance, and the references turn empty when their objects are
// destroyed. After 0.3 s the first has ended at the player, whose trigger has a radius of 1.5; the
// second passes 6 m to the side and lasts until its flight time is over, without adding a hit.
TEST_F(ReturnFireTest, AProjectileThatReachesThePlayerEndsThereAndCounts) {
    // One aimed at the player 20 m away, one passing 6 m beside him.
    auto aim_at = [&](Vec3 from, Vec3 to) {
        SceneObject* p = Runtime::instantiate(*projectile, from, quat_look_rotation(to - from));
        return Ref<SceneObject>(p);
    };
    Ref<SceneObject> hit = aim_at({0, 20, 20}, {0, 20, 0});
    Ref<SceneObject> miss = aim_at({6, 20, 20}, {6, 20, 0});
    PlayerCube* body = player->get_component<PlayerCube>();
    advance(0.3);
    EXPECT_FALSE(hit);
    EXPECT_TRUE(miss);
    EXPECT_EQ(body->hits, 1);
    EXPECT_TRUE(body->hit_within(0.3f));
    advance(0.3);
    EXPECT_FALSE(miss); // its half second of flight is over
    EXPECT_EQ(body->hits, 1);
    // The hit is now more than 0.3 s old, so it has left the window although the count keeps it.
    EXPECT_FALSE(body->hit_within(0.3f));
}

TEST_F(ReturnFireTest, TheHealthBarShowsTheLevelsHealthOnlyWhereOneIsKept) {
    // The bar component sits on the holder and hides the panel below it. On the panel itself it
    // would be switched off too and could not show it again.
    SceneObject* holder = Runtime::create_object("Health");
    auto* bar = holder->add_component<PlayerHealthBar>();
    SceneObject* panel = Runtime::create_object("Bar", holder);
    bar->Panel = ref(panel);
    bar->Fill = ref(Runtime::create_object("Fill", panel)->add_component<Image>());
    bar->Value = ref(Runtime::create_object("Value", panel)->add_component<Text>());
    frames(1);
    EXPECT_FALSE(panel->active_self()); // no gunmen in this level
    auto* staged = script<Level45Work>();
    frames(1);
    EXPECT_FALSE(panel->active_self()); // a staged kill keeps no health
    // Removed so that the level script added next is the one the bar reads.
    Runtime::destroy(staged);
    frames(1);

    auto* work = script<Level9Work>();
    struct Row {
        float health;
        const char* shown;
        float fill;
        Color colour;
    };
    // The number is rounded up, 60.2 to "61", so a living player is not shown a zero; below zero
    // both text and fill stop at 0. The fill is the health divided by 100, and the colour changes
    // as it sinks.
    const Row rows[] = {
        {100, "100", 1, PlayerHealthBar::colour_at(1)},
        {60.2f, "61", 0.602f, Color{0.25f, 0.8f, 0.3f, 1}},
        {40, "40", 0.4f, Color{0.95f, 0.7f, 0.15f, 1}},
        {10, "10", 0.1f, Color{0.9f, 0.15f, 0.1f, 1}},
        {-0.2f, "0", 0, Color{0.9f, 0.15f, 0.1f, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        work->PlayerHealth = r.health;
        frames(1);
        EXPECT_TRUE(panel->active_self());
        EXPECT_EQ(bar->Value->text, r.shown);
        EXPECT_NEAR(bar->Fill->fill_amount, r.fill, 1e-4);
        EXPECT_EQ(bar->Fill->color, r.colour);
    }
    // Marks a hit at the present moment. The white lasts less than 0.2 s, and afterwards the
    // colour for zero returns because the last row left the health below zero.
    player->get_component<PlayerCube>()->last_hit_time = static_cast<float>(Time::time);
    frames(1);
    EXPECT_EQ(bar->Fill->color, (Color{1, 1, 1, 1})); // the flash of a hit
    advance(0.2);
    EXPECT_EQ(bar->Fill->color, PlayerHealthBar::colour_at(0));
}

// Two causes lead to the same reaction: the count falling to two, or the detection logic being
// switched on. Either way flag1 drops at once, while the guards begin to shoot about a second
// later.
TEST_F(ReturnFireTest, TheRooftopGuardsReactToTheirNumbersOrToBeingSpotted) {
    for (bool spotted : {false, true}) {
        SCOPED_TRACE(spotted ? "spotted" : "two left");
        SetUp();
        SceneObject* guard = shooter("Blue Shirt", 1, {0, 12, 38});
        lvl->all_humans = {ref(guard)};
        guard->get_component<Behaviour_AI>()->can_getscared = true;
        auto* work = script<Level27Work>();
        frames(5);
        EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
        EXPECT_EQ(Level27Work::instance.get(), work);
        if (spotted) {
            // A miss switches the detection logic on; its reaction 27 tells the guards, with
            // all three still standing.
            Prefs::set_int(keys::level_num, 26);
            ai->set_enabled(true);
            frames(1);
            EXPECT_TRUE(work->flag1);
            // The detection takes a moment longer than one frame to reach the guards, which is why
            // flag1 was still up just before.
            advance(0.02);
        } else {
            counter->TotalEnemies = 2;
            frames(1);
        }
        EXPECT_FALSE(work->flag1);
        EXPECT_FALSE(work->ai_bool);
        EXPECT_FALSE(param(guard, "Shoot"));
        advance(1.05);
        EXPECT_TRUE(param(guard, "Shoot"));
        const float health = work->PlayerHealth;
        Gun::Active = false; // the drain asks for the rifle view
        frames(5);
        EXPECT_FLOAT_EQ(work->PlayerHealth, health);
        Gun::Active = true;
        // Less than one drain of 0.2, so the next one carries the health below zero and the death
        // is reported.
        work->PlayerHealth = 0.1f;
        frames(2);
        EXPECT_FALSE(work->PlayerDeadFlag);
        EXPECT_FALSE(work->DeadFlag);
        EXPECT_TRUE(stat->is_invoking("MyFun5")); // "You are dead" a second later
    }
}

// Times after Blue falls: the survivor fires at 2 s, the first 5 points go at about 2.5 s and the
// next 5 a second later. The checks near 2.4, 2.6 and 3.6 s therefore read 100, 95 and 90.
TEST_F(ReturnFireTest, APairsSurvivorFiresTwoSecondsAfterThePartnerFalls) {
    SceneObject* boss = person("Boss", "Criminal");
    auto* work = script<Level29Work>();
    work->Boss = ref(boss);
    work->Blue = ref(person("Blue", "Criminal"));
    work->Black = ref(person("Black", "Criminal"));
    work->White = ref(person("White", "Criminal"));
    work->BlackBald = ref(person("Black Bald", "Criminal"));
    work->PlayerCube = ref(player);
    work->BlackMuzzle = ref(Runtime::create_object("Black Muzzle", work->Black.get()));
    auto* tween = work->BlackMuzzle->add_component<ScaleTween>();
    work->BlueGun1 = ref(Runtime::create_object("Blue Gun 1", work->Blue.get()));
    work->BlueGun2 = ref(Runtime::create_object("Blue Gun 2", work->Blue.get()));
    work->BlueGun2->set_active(false);
    advance(0.55);
    EXPECT_TRUE(boss->get_component<Behaviour_AI>()->walk);
    advance(0.5);
    // The watch over the pair has to be armed before a partner is removed; the fall then clears
    // flag1 and raises flag2.
    ASSERT_TRUE(work->flag1);

    Runtime::destroy(work->Blue.get()); // the first of the pair falls
    frames(2);
    EXPECT_FALSE(work->flag1);
    EXPECT_TRUE(work->flag2);
    advance(2.4);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    EXPECT_TRUE(param(work->Black.get(), "Firing Rifle"));
    advance(0.2);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 95);
    advance(1);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 90);
    EXPECT_TRUE(tween->enabled());
    Runtime::destroy(work->Black.get()); // the shots end with their shooter
    // Three seconds would be room for several more shots; the health stays at 90 because the
    // repeating fire stops when Black is gone.
    advance(3);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 90);

    // Stopped by hand, so that walking again can only come from the count reaching one.
    boss->get_component<Behaviour_AI>()->walk = false;
    counter->TotalEnemies = 1;
    frames(1);
    EXPECT_TRUE(boss->get_component<Behaviour_AI>()->walk); // the boss walks on
    EXPECT_FALSE(work->AllDeadFlag);

    // Blue's own turn: he stops and swaps his gun.
    SetUp();
    // The same scene with the roles exchanged. Boss and the muzzle are left empty, as this half
    // needs neither.
    auto* yard = script<Level29Work>();
    yard->Blue = ref(person("Blue", "Criminal"));
    yard->Black = ref(person("Black", "Criminal"));
    yard->BlueGun1 = ref(Runtime::create_object("Blue Gun 1", yard->Blue.get()));
    yard->BlueGun2 = ref(Runtime::create_object("Blue Gun 2", yard->Blue.get()));
    yard->BlueGun2->set_active(false);
    yard->BlackBald = ref(person("Black Bald", "Criminal"));
    yard->White = ref(person("White", "Criminal"));
    advance(1.05);
    Runtime::destroy(yard->Black.get());
    // Just past the 2 s delay: Blue has changed guns, stands still and is in his firing pose.
    advance(2.1);
    EXPECT_FALSE(yard->BlueGun1->active_self());
    EXPECT_TRUE(yard->BlueGun2->active_self());
    EXPECT_FALSE(agent(yard->Blue.get())->enabled());
    EXPECT_TRUE(param(yard->Blue.get(), "Firing Rifle"));
    yard->PlayerHealth = 0;
    frames(1);
    EXPECT_FALSE(yard->PlayerDeadFlag);
    EXPECT_TRUE(stat->is_invoking("MyFun5"));
}

// The kill is due at 5 s, and the checks at 4.9 s and 5.1 s enclose it. A decided mission or a
// dead player must prevent both the death and the failure that follows from it.
TEST_F(ReturnFireTest, ThePolicemanDiesOnTimeUnlessTheMissionIsDecided) {
    struct Row {
        int var1;
        float health;
        bool dies;
    };
    const Row rows[] = {{0, 100, true}, {4, 100, false}, {0, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.var1) + " " + std::to_string(r.health));
        SetUp();
        SceneObject* cop = character("Policeman", "floor1");
        auto* work = script<Level28Work>();
        work->Policeman = ref(cop);
        work->PoliceManDeadTime = 5;
        work->PlayerHealth = r.health;
        advance(4.9);
        EXPECT_EQ(hp_of(cop), 100);
        // Set shortly before the kill is due, which shows that the value is read at that moment
        // and not when the level starts.
        Gun::Var1 = r.var1;
        advance(0.2);
        EXPECT_EQ(hp_of(cop) == 0, r.dies);
        EXPECT_EQ(stat->is_invoking("MyFun5"), r.dies);
        // Static, so it would otherwise still mark the mission as decided in the next row or test.
        Gun::Var1 = 0;
    }
}

TEST_F(ReturnFireTest, SpottedAtTheBackDoorTheGunmenTurnAndShoot) {
    // The script hangs on a named child of a level copy here, not on the fixture's level where
    // script() would put it.
    SceneObject* copy = Runtime::create_object("Level_28_new(Clone)");
    SceneObject* holder = Runtime::create_object("script_obj", copy);
    auto* work = holder->add_component<Level28Work>();
    work->White = ref(person("White", "Criminal"));
    work->Black = ref(person("Black", "Criminal"));
    work->PlayerCube = ref(player);
    // Far beyond the few seconds of this test, so the timed kill of the policeman stays out of it.
    work->PoliceManDeadTime = 100;
    Prefs::set_int(keys::level_num, 27);
    frames(1);
    ai->set_enabled(true); // a miss
    advance(0.05);
    for (SceneObject* man : {work->White.get(), work->Black.get()}) {
        EXPECT_TRUE(param(man, "Nervous"));
        EXPECT_FALSE(param(man, "Firing Rifle"));
    }
    // The nervous pose gives way to firing after about 2 s. From then on both men hit each half
    // second, taking 2 * 5 = 10 points at a time: 100, 90, 80.
    advance(2);
    for (SceneObject* man : {work->White.get(), work->Black.get()}) {
        EXPECT_FALSE(param(man, "Nervous"));
        EXPECT_TRUE(param(man, "Firing Rifle"));
    }
    EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    advance(0.5);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 90); // 5 from each of the two
    advance(0.5);
    EXPECT_FLOAT_EQ(work->PlayerHealth, 80);
}

// The kill is due at 4 s and the failure follows within the next two seconds. Being spotted or
// decided at 3 s stops both; a decision made just after 4 s comes too late for the victim but
// still prevents the failure.
TEST_F(ReturnFireTest, ASlowPlayerLosesTheVictimUnlessSpottedOrDecided) {
    enum class Before { Nothing, Spotted, Decided, DecidedAfterKill };
    struct Row {
        const char* script;
        Before before;
        bool kills, fails;
    };
    const Row rows[] = {
        {"Level18Script", Before::Nothing, true, true},
        {"Level18Script", Before::Spotted, false, false},
        {"Level18Script", Before::Decided, false, false},
        {"Level18Script", Before::DecidedAfterKill, true, false},
        {"Level45Work", Before::Nothing, true, true},
        {"Level45Work", Before::Spotted, false, false},
        {"Level45Work", Before::DecidedAfterKill, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.script) + " " + std::to_string(static_cast<int>(r.before)));
        SetUp();
        SceneObject* killer = shooter("Assassin", 1, {0, 0, 30});
        SceneObject* victim = person("Agent");
        victim->transform().set_position({3, 0, 30});
        const bool assassin = std::string(r.script) == "Level18Script";
        // A bystander nobody aims at, there to show that the shot sets the street running.
        SceneObject* passer = person("Passer");
        for (SceneObject* walker : {victim, passer}) {
            walker->get_component<Behaviour_AI>()->can_run = true;
            walker->add_component<DamageManager>()->hp = 100;
        }
        lvl->all_humans = {ref(killer), ref(victim), ref(passer)};
        if (assassin) {
            auto* s = script<Level18Script>();
            s->RealTarget = ref(killer);
            s->BriefCaseMan = ref(victim);
            s->Time = 4;
            s->Projectile = projectile_template();
        } else {
            auto* s = script<Level45Work>();
            s->RealTarget = ref(killer);
            s->civilian_to_die = ref(victim);
            s->Time = 4;
        }
        // Stops one second short of the kill, so that the row's event takes effect before it; the
        // next wait ends at 4.05 s, just after it.
        advance(3);
        if (r.before == Before::Spotted) ai->set_enabled(true);
        if (r.before == Before::Decided) Gun::Var1 = 1;
        advance(1.05);
        EXPECT_EQ(param(victim, "Death"), r.kills);
        EXPECT_EQ(param(killer, assassin ? "Shoot" : "Fire"), r.kills);
        if (r.kills) {
            // The victim stands 3 units along x from the killer at the same depth, so facing him
            // means a heading of 90 degrees.
            EXPECT_NEAR(killer->transform().euler_angles().y, 90, 1e-2);
        }
        if (assassin) {
            // The street runs from the shot; the agent who took it stays down.
            auto* agent_ai = victim->get_component<Behaviour_AI>();
            EXPECT_EQ(passer->get_component<Behaviour_AI>()->run, r.kills);
            EXPECT_FALSE(agent_ai->run);
            EXPECT_EQ(agent_ai->death, r.kills);
        }
        if (r.before == Before::DecidedAfterKill) Gun::Var1 = 4;
        // The pose comes first; within about half a second the flash and a single projectile
        // follow, also in the row where the mission was decided in between.
        if (assassin && r.kills) {
            advance(0.55);
            EXPECT_TRUE(flash(1)->active_self());
            EXPECT_EQ(projectiles(), 1);
        }
        advance(2);
        EXPECT_EQ(stat->result() == Result::Failure, r.fails);
        // The static value and the detection logic are put back, so that the next row starts
        // undecided and unspotted.
        Gun::Var1 = 0;
        if (r.before == Before::Spotted) ai->set_enabled(false);
    }
}

} // namespace
} // namespace veltrane::test
