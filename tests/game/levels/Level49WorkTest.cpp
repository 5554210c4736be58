// The occupied square: the occupiers open fire at the player's first shot, hit or miss, or once
// the detection logic is on, with all six still standing; all six guns flash; and the drain
// eases with every occupier down.
#include "game/levels/Level49Work.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/characters/PlayerCube.h"
#include "game/missions/mission_briefing_script.h"
#include "game/weapon/Gun.h"
#include "game/weapon/bulet_projectile_move.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::test {
namespace {

// Builds six armed occupiers facing a player, with a rifle whose shot count the tests raise by
// hand. Return fire is read three ways: the Shoot animation flag, the muzzle flashes with their
// rounds, and the fall in PlayerHealth.
class Level49WorkTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        // One test calls SetUp() again for each row, and pointers to the previous scene's men must
        // not stay in the list.
        occupiers.clear();
        central(6);
        lvl = level();
        // The drain stops while this is false, as the last test checks, so the health checks need
        // it on.
        Gun::Active = true;
        rifle = Runtime::create_object("Rifle")->add_component<Gun>();
        Gun::instance = ref(rifle);
        SceneObject* briefing = Runtime::create_object("Mission Briefing");
        briefing->set_active(false);
        mission_briefing_script::instance = ref(briefing->add_component<mission_briefing_script>());
        mission_briefing_script::instance->blood_img =
            ref(&Runtime::create_object("Blood Overlay")->add_component<Image>()->object());
        SceneObject* player = Runtime::create_object("player");
        player->tag = "PlayerCube";
        player->transform().set_position({0, 15, 0});
        player->add_component<PlayerCube>();
        // Built directly and not through Runtime, so the fixture owns it and the template itself
        // is not placed in the scene. projectiles() counts the copies by their "(Clone)" name.
        projectile = std::make_unique<SceneObject>("Enemy Projectile");
        projectile->add_component<bulet_projectile_move>();
        projectile->add_component<SphereCollider>()->is_trigger = true;
        for (int n = 1; n <= 6; ++n) {
            SceneObject* man = person("Occupier " + std::to_string(n), "Criminal");
            // Spreads the men along x from -7 for the first to 8 for the sixth, three units apart.
            man->transform().set_position({static_cast<float>(n * 3 - 10), 0, 40});
            SceneObject* gun = Runtime::create_object("Enemy Gun" + std::to_string(n), man);
            // Has to be the gun's first child, because flash() takes child(0) of the gun it finds
            // by its numbered name.
            Runtime::create_object("Muzzle Flash", gun)->set_active(false);
            Runtime::create_object("Gun Pos" + std::to_string(n), man);
            occupiers.push_back(man);
        }
        // Added after the men and guns exist. The projectile template is the sole reference handed
        // over here; the pointer does not own it, so the fixture must keep the template alive.
        work = lvl->object().add_component<Level49Work>();
        work->Projectile = TemplateRef{"Enemy Projectile", projectile.get()};
    }

    mission_initial_work* lvl = nullptr;
    Gun* rifle = nullptr;
    Level49Work* work = nullptr;
    std::vector<SceneObject*> occupiers;
    std::unique_ptr<SceneObject> projectile;
};

TEST_F(Level49WorkTest, TheOccupiersHoldFireUntilTheyAreGivenAway) {
    enum class Cue { FirstShot, Detection, TwoLeft };
    const std::pair<Cue, const char*> rows[] = {
        {Cue::FirstShot, "the first shot, hit or miss"},
        {Cue::Detection, "the detection logic switched on"},
        {Cue::TwoLeft, "two left"},
    };
    for (const auto& [cue, what] : rows) {
        SCOPED_TRACE(what);
        SetUp();
        // Two quiet seconds come first, showing that full health and lowered rifles hold until a
        // cue is given.
        advance(2);
        EXPECT_TRUE(work->flag1);
        EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
        EXPECT_FALSE(param(occupiers[0], "Shoot"));
        if (cue == Cue::FirstShot) rifle->bullets_fired = 1;
        if (cue == Cue::Detection) ai->set_enabled(true);
        if (cue == Cue::TwoLeft) counter->TotalEnemies = 2;
        // One frame after the cue the flag has dropped and health is already falling, while the
        // Shoot animation is checked about a second later.
        frames(1);
        EXPECT_FALSE(work->flag1);
        EXPECT_LT(work->PlayerHealth, 100);
        advance(1.05);
        for (SceneObject* man : occupiers)
            EXPECT_TRUE(param(man, "Shoot")) << man->name;
    }
}

TEST_F(Level49WorkTest, EverySurvivingGunFlashesAndFires) {
    // Index 3 is occupier 4, whose gun and flash are his children and go with him. That is why the
    // loop below leaves out 4 and five rounds are expected.
    Runtime::destroy(occupiers[3]); // the fourth fell to the first shot
    frames(1);
    rifle->bullets_fired = 1;
    frames(1);
    advance(1.05); // the occupiers raise their rifles
    EXPECT_FALSE(flash(1)->active_self());
    // By now 2.05 s have passed since the shot was noticed: about one second to raise the rifles
    // and one more to the first flash.
    advance(1.0); // and the first flash follows a second later
    for (int n : {1, 2, 3, 5, 6})
        EXPECT_TRUE(flash(n)->active_self()) << "gun " << n;
    EXPECT_EQ(projectiles(), 5);
}

TEST_F(Level49WorkTest, TheDrainEasesWithEveryOccupierDown) {
    rifle->bullets_fired = 1;
    frames(1);
    struct Row {
        int standing;
        float per_frame;
    };
    // The rate is 0.2 per frame scaled by the share still standing: 0.2 * 3 / 6 = 0.1 for three
    // men, and zero for none.
    const Row rows[] = {{6, 0.2f}, {3, 0.1f}, {1, 0.2f / 6}, {0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.standing);
        // Only the counter changes and the men all stay in the scene, so the drain is shown to
        // follow the counter.
        counter->TotalEnemies = r.standing;
        const float health = work->PlayerHealth;
        const float overlay = work->alphacolor.a;
        // Six frames make the change easier to measure. With six standing, health falls by 1.2 and
        // the overlay's alpha rises by 1.2 * 0.025 = 0.03.
        frames(6);
        EXPECT_NEAR(health - work->PlayerHealth, 6 * r.per_frame, 1e-4);
        EXPECT_NEAR(work->alphacolor.a - overlay, 6 * r.per_frame * 0.025f, 1e-5);
    }
    // Nothing drains while the rifle view is down, as with the rooftop guards.
    counter->TotalEnemies = 6;
    // The counter is back at six, so a drain of zero can come only from the lowered rifle view.
    Gun::Active = false;
    const float health = work->PlayerHealth;
    frames(6);
    EXPECT_FLOAT_EQ(work->PlayerHealth, health);
}

} // namespace
} // namespace veltrane::test
