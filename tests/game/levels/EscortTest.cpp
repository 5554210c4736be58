// The escort missions: guards who notice a stray shot and open fire, the drain of the player's
// health under that fire, the cut scene that shows the next threat, the commando who bleeds once
// the enemies take cover, and the helicopter ending that reports the win.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/DamageManager.h"
#include "game/characters/heli_fly.h"
#include "game/levels/Level50Work.h"
#include "game/levels/Level51Work.h"
#include "game/levels/Level53Work.h"
#include "game/missions/briefing_cam_work.h"
#include "game/missions/mission_briefing_script.h"
#include "game/weapon/Gun.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace veltrane::test {
namespace {

using Result = GameStat::Result;

// Plays the escort scripts against a hand-built briefing, camera, commando and guards, then reads
// the outcome from animator flags, panels, health and the reported result. A test makes a script
// with script(), wires its guards before the first frame, calls spotted() for a stray shot and
// advances the clock through the stages that follow. Destroying a guard stands for his death and
// moves a mission on. The briefing instance and the gun's state are static, so SetUp() sets them
// afresh, and restart() runs it again between the rows of a table.
class EscortTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(4);
        // Static, and one test switches it off, so it has to be raised again for each scene.
        Gun::Active = true;
        SceneObject* briefing = Runtime::create_object("Mission Briefing");
        briefing->set_active(false); // its creation steps are not what is tested here
        auto* script = briefing->add_component<mission_briefing_script>();
        mission_briefing_script::instance = ref(script);
        script->blood_img = ref(Runtime::create_object("Blood Overlay"));
        script->blood_img->add_component<Image>();
        // Shown from the start, unlike the cut scene panels, so that a test can see the cut scene
        // take it away and bring it back.
        script->controller_panel = ref(panel("Controller Panel", true));
        script->briefing_panel_cut_scene = ref(panel("Cut Scene Panel"));
        script->white_cut_scene_panel = ref(panel("White Flash"));
        script->short_briefing_text_cut_scene = ref(line("Cut Scene Short"));
        script->long_briefing_text_cut_scene = ref(line("Cut Scene Long"));
        camera = Runtime::create_object("Briefing Camera");
        camera->add_component<briefing_cam_work>()->main_cam = true;
        camera->set_active(false);
        script->enemy_focus_camera = ref(camera);
        script->player = ref(Runtime::create_object("player"));
        // The cut scene moves this object to the position of watch_from, and the test looks it up
        // by the name "player".
        Runtime::find("player")->tag = "PlayerCube";
        watch_from = Runtime::create_object("Cut Scene Player");
        watch_from->transform().set_position({5, 20, 0});
        look_at = Runtime::create_object("Cut Scene Look");
        commando = person("Agent", "floor1");
        commando->add_component<DamageManager>();
    }

    // Hidden panels are not found by name, so the interface is kept by hand.
    SceneObject* panel(const char* name, bool active = false) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(active);
        // Stores the pointer and returns it in one step. Making a second panel of the same name
        // would replace the first in the map.
        return ui[name] = o;
    }
    SceneObject* line(const char* name) {
        SceneObject* o = panel(name, true);
        o->add_component<Text>();
        return o;
    }
    // at() throws on a name that was not made here, so a misspelt panel fails the test and does
    // not pass for a hidden one.
    bool shown(const char* name) { return ui.at(name)->active_self(); }
    std::string text(const char* name) { return ui.at(name)->get_component<Text>()->text; }

    // A guard tagged "Criminal" with its marker (first child) and, when `gun` is named, a gun
    // whose first child is the flash.
    SceneObject* guard(const std::string& name, const std::string& gun = {}) {
        SceneObject* man = person(name, "Criminal");
        // The marker has to be made before the gun: the tests read it as child(0), the gun as
        // child(1) and the flash as the gun's child(0).
        Runtime::create_object(name + " Marker", man);
        if (!gun.empty()) {
            SceneObject* g = Runtime::create_object(gun, man);
            Runtime::create_object("Flash", g)->set_active(false);
        }
        return man;
    }

    // A fresh scene for the next row of a table.
    void restart() {
        // The map holds bare pointers into the old scene, so it is emptied before SetUp() builds
        // the next one.
        ui.clear();
        SetUp();
    }

    // Fills in what the three escort scripts share. The guards differ from mission to mission, so
    // the caller sets them before running a frame.
    template <class Script> Script* script() {
        auto* s = Runtime::create_object("Script")->add_component<Script>();
        s->player_position_cut_scene = ref(watch_from);
        s->cut_scene_to_point = ref(look_at);
        s->agent = ref(commando);
        return s;
    }

    SceneObject* camera = nullptr;
    SceneObject* watch_from = nullptr;
    SceneObject* look_at = nullptr;
    SceneObject* commando = nullptr;
    std::map<std::string, SceneObject*> ui;
};

TEST_F(EscortTest, AStrayShotMakesTheFirstGuardFireOnlyWhileAllFourLive) {
    // The count is the only difference between the passes. With 3 the same shot must leave the
    // guard on his agent, the flash dark, Flag up and the health at 100.
    for (int count : {4, 3}) {
        SCOPED_TRACE(count);
        restart();
        counter->TotalEnemies = count;
        SceneObject* first = guard("Guard 1", "Enemy Gun1");
        auto* work = script<Level50Work>();
        work->enemy1 = ref(first);
        frames(1);
        work->spotted();
        // Shooting shows at once in the animator elsewhere, but the flash needs about a second, so
        // the check waits 1.1 s.
        advance(1.1);
        const bool fires = count == 4;
        EXPECT_EQ(param(first, "Shoot"), fires);
        EXPECT_EQ(agent(first)->enabled(), !fires);
        EXPECT_EQ(first->child(1)->child(0)->active_self(), fires);
        EXPECT_EQ(work->Flag, !fires);
        // Gives the drain time to show. Only its direction is checked, not its rate.
        advance(2);
        if (fires)
            EXPECT_LT(work->PlayerHealth, 100);
        else
            EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    }
}

TEST_F(EscortTest, TheFirstGuardsFallStartsTheCutSceneOfTheNextPair) {
    SceneObject* first = guard("Guard 1", "Enemy Gun1");
    SceneObject* second = guard("Guard 2", "Enemy Gun2");
    SceneObject* third = guard("Guard 3", "Enemy Gun3");
    // No gun is named, so this guard has just a marker and takes no part in the firing.
    SceneObject* bomb = guard("Bomb Guard");
    auto* work = script<Level50Work>();
    work->enemy1 = ref(first);
    work->enemy2 = ref(second);
    work->enemy3 = ref(third);
    work->enemy_bomb = ref(bomb);
    work->Flag1 = true;
    frames(1);
    EXPECT_FALSE(second->child(0)->active_self()); // markers wait for the cut scene
    EXPECT_FALSE(bomb->child(0)->active_self());
    work->spotted(); // all four live: the first guard opens fire
    advance(3);
    EXPECT_LT(work->PlayerHealth, 100);

    Runtime::destroy(first);
    // The count is lowered by hand together with the destroyed guard. It has to leave four, or the
    // next spotted() would meet the first guard's condition again.
    counter->TotalEnemies = 3;
    frames(2);
    // Sampled two frames after the fall, once the script has had time to notice it. The same value
    // is compared again at the end of the test.
    const float hurt = work->PlayerHealth;
    frames(2);
    EXPECT_FLOAT_EQ(work->PlayerHealth, hurt); // no drain once he is down
    EXPECT_TRUE(second->get_component<Behaviour_AI>()->can_shoot);
    // The cut scene goes in steps of about a second, each passed with 0.05 s to spare: flash and
    // texts first, then the camera and the moved player, then the flash goes. About 5 s later the
    // controls come back.
    advance(1.05);
    EXPECT_TRUE(work->cut_scene_running());
    EXPECT_TRUE(shown("White Flash"));
    EXPECT_FALSE(shown("Controller Panel"));
    EXPECT_EQ(text("Cut Scene Short"), "clear the way for out Agent");
    EXPECT_EQ(text("Cut Scene Long"), "two more enemies are blocking the way");
    advance(1.05);
    EXPECT_TRUE(shown("Cut Scene Panel"));
    EXPECT_TRUE(camera->active_self());
    EXPECT_EQ(camera->get_component<briefing_cam_work>()->target.get(), look_at);
    EXPECT_EQ(Runtime::find("player")->transform().position(), Vec3(5, 20, 0));
    advance(1.05);
    EXPECT_FALSE(shown("White Flash"));
    advance(5);
    EXPECT_FALSE(work->cut_scene_running());
    EXPECT_FALSE(shown("Cut Scene Panel"));
    EXPECT_FALSE(camera->active_self());
    EXPECT_TRUE(shown("Controller Panel"));
    EXPECT_TRUE(work->Flag); // the next pair may open fire
    // The markers come up only after the cut scene has closed, within a further 1.1 s.
    advance(1.1);
    EXPECT_TRUE(second->child(0)->active_self());
    EXPECT_TRUE(bomb->child(0)->active_self());

    // The same call now reaches the second and third guards, because the first has fallen and Flag
    // is up again. Firing takes Flag down.
    work->spotted();
    advance(3);
    EXPECT_TRUE(param(second, "Shoot"));
    EXPECT_TRUE(param(third, "Shoot"));
    EXPECT_FALSE(work->Flag);
    EXPECT_FLOAT_EQ(work->PlayerHealth, hurt); // the pair's fire does not drain
}

TEST_F(EscortTest, TheGuardsFireOnlyUntilThePlayerIsDeadAndReportItOnce) {
    // The makers return the common base, so one loop serves both scripts. They are functions
    // because a script must be created after restart() has built its scene.
    const std::pair<const char*, std::function<EscortUnderFire*()>> scripts[] = {
        {"Level50Work", [this] { return script<Level50Work>(); }},
        {"Level53Work", [this] { return script<Level53Work>(); }},
    };
    for (const auto& [name, make] : scripts)
        for (bool rifle_view : {true, false}) {
            SCOPED_TRACE(std::string(name) + (rifle_view ? " in the rifle view" : " elsewhere"));
            restart();
            // Has to follow restart(), whose SetUp() raises the flag again.
            Gun::Active = rifle_view;
            EscortUnderFire* work = make();
            work->PlayerHealth = 0;
            frames(2);
            // PlayerDeadFlag drops in both views, while the failure is reported only in the rifle
            // view. The second frame gives a repeated report its chance to disturb the outcome.
            EXPECT_FALSE(work->PlayerDeadFlag);
            EXPECT_EQ(work->FailFlag, rifle_view);
            EXPECT_EQ(stat->result(), rifle_view ? Result::Failure : Result::None);
        }
}

TEST_F(EscortTest, TheCommandoBleedsOnceTheFirstEnemyFalls) {
    SceneObject* a = guard("Enemy A");
    SceneObject* b = guard("Enemy B");
    SceneObject* c = guard("Enemy C");
    auto* work = script<Level51Work>();
    work->enemy1 = ref(a);
    work->enemy2 = ref(b);
    work->enemy3 = ref(c);
    work->Flag1 = true;
    commando->get_component<DamageManager>()->hp = 20;
    // Ten seconds is longer than the whole bleeding below takes, so a drain that started too early
    // could not go unseen.
    advance(10);
    EXPECT_EQ(hp_of(commando), 20); // nobody shoots while all three walk
    // The second of the three is chosen, which shows that the bleeding does not hang on enemy1 in
    // particular.
    Runtime::destroy(b);
    frames(2);
    EXPECT_FALSE(work->Flag1);
    // Each hit takes 5. The checks fit hits at about 3, 4.5, 6 and 7.5 s after the fall: 20 at
    // 2.85 s, 15 at 3.05 s, 10 at 4.55 s, and nothing left at 7.55 s.
    advance(2.85);
    EXPECT_EQ(hp_of(commando), 20);
    advance(0.2);
    EXPECT_EQ(hp_of(commando), 15);
    advance(1.5);
    EXPECT_EQ(hp_of(commando), 10);
    advance(3);
    EXPECT_LE(hp_of(commando), 0);
    EXPECT_TRUE(work->DeadFlag);
}

TEST_F(EscortTest, AfterTheCutSceneAFlyingBulletPausesTheDrain) {
    struct Row {
        bool after_cut_scene, bullet_flying, drains;
    };
    // Only the last row, with both conditions true, stops the drain. A bullet before the cut scene
    // and an empty sky after it both let it run.
    const Row rows[] = {
        {false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.after_cut_scene) + std::to_string(r.bullet_flying));
        restart();
        auto* work = script<Level53Work>();
        // Both phases have their guard: enemy1 is one of the pair before the cut scene, enemy3 the
        // one left after it.
        work->enemy1 = ref(guard("Guard 1"));
        work->enemy3 = ref(guard("Guard 3"));
        // Lowered by hand, so the drain runs from the first frame with no call to spotted().
        work->Flag = false;
        work->before_cut_scene_bool = !r.after_cut_scene;
        // The bullet is recognised by its object name, so the text has to match exactly, with the
        // "(Clone)" ending.
        if (r.bullet_flying) Runtime::create_object("AS_Bullet 3(Clone)");
        frames(5);
        // Five frames take one point of health in total, 0.2 a frame on average.
        if (r.drains)
            EXPECT_NEAR(work->PlayerHealth, 99, 1e-4);
        else
            EXPECT_FLOAT_EQ(work->PlayerHealth, 100);
    }
}

TEST_F(EscortTest, ThePairsFallClearsTheCratesAndAStrayShotThenWakesTheLastGuard) {
    counter->TotalEnemies = 3;
    SceneObject* first = guard("Guard 1", "Gun 1");
    SceneObject* second = guard("Guard 2");
    SceneObject* last = guard("Guard 3", "Gun 3");
    auto* work = script<Level53Work>();
    work->enemy1 = ref(first);
    work->enemy2 = ref(second);
    work->enemy3 = ref(last);
    // This script is given its guns by reference. child(1) is the gun because guard() makes the
    // marker first.
    work->EnemyGun1 = ref(first->child(1));
    work->EnemyGun3 = ref(last->child(1));
    work->box1 = ref(Runtime::create_object("Crate 1"));
    work->Flag1 = true;
    frames(1);
    work->spotted();
    EXPECT_TRUE(param(first, "Shoot"));
    EXPECT_TRUE(param(second, "Shoot"));
    EXPECT_FALSE(param(last, "Shoot"));
    advance(1.05);
    EXPECT_TRUE(work->EnemyGun1->child(0)->active_self());
    advance(2);
    EXPECT_LT(work->PlayerHealth, 100);

    // Both of the pair have to go before the crates clear. The enemy count stays at 3 here, so the
    // guards themselves are what the script watches.
    Runtime::destroy(first);
    Runtime::destroy(second);
    frames(2);
    EXPECT_TRUE(work->Flag);
    EXPECT_FALSE(work->before_cut_scene_bool);
    EXPECT_FALSE(work->box1->active_self());
    EXPECT_TRUE(work->run_to_cover_bool);
    EXPECT_EQ(text("Cut Scene Long"), "one more enemy blocking the way");
    const float health = work->PlayerHealth;
    // Long enough for the cut scene to pass, so an unchanged health shows that the last guard
    // waits for a shot of his own.
    advance(8);
    EXPECT_FLOAT_EQ(work->PlayerHealth, health); // the last guard has not noticed yet
    // With Flag up again and the pair gone, the second call wakes only the last guard, who leaves
    // his agent to shoot.
    work->spotted();
    EXPECT_TRUE(param(last, "Shoot"));
    EXPECT_FALSE(agent(last)->enabled());
    advance(1.05);
    EXPECT_TRUE(work->EnemyGun3->child(0)->active_self());
    EXPECT_LT(work->PlayerHealth, health);
}

TEST_F(EscortTest, TheEndingFliesTheAgentOutAndReportsTheWinSixSecondsLater) {
    auto* work = script<Level53Work>();
    SceneObject* heli = Runtime::create_object("Helicopter");
    // Switched off first, so that finding it enabled later proves the ending started the flight.
    heli->add_component<heli_fly>()->set_enabled(false);
    work->helicopter = ref(heli);
    work->end_scene_to_point = ref(look_at);
    work->agent_ending_position_point = ref(watch_from);
    frames(1);
    counter->endinglvl4braveheart();
    frames(1);
    EXPECT_TRUE(shown("White Flash"));
    // Measured from the start of the ending, the agent is at his point and the camera on by 1.05
    // s, the flash is gone by 2.05 s, and by 3.05 s the agent is hidden and the helicopter flies.
    advance(1.05);
    EXPECT_EQ(commando->transform().position(), Vec3(5, 20, 0));
    EXPECT_TRUE(camera->active_self());
    EXPECT_FALSE(shown("Controller Panel"));
    advance(1);
    EXPECT_FALSE(shown("White Flash"));
    advance(1);
    EXPECT_FALSE(commando->active_self());
    EXPECT_TRUE(heli->get_component<heli_fly>()->enabled());
    // The sum is now 5.9 s and no result may be in yet. The last step reaches 6.05 s, just past
    // the six seconds.
    advance(2.85);
    EXPECT_EQ(stat->result(), Result::None);
    advance(0.15);
    EXPECT_EQ(stat->result(), Result::Success);
}

} // namespace
} // namespace veltrane::test
