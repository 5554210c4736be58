// The staged failures: fail volumes, the lost-target deadline, the car the target boards, and the
// passengers who get out of the shot car.
#include "engine/anim/Animator.h"
#include "engine/anim/RotationTween.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/RotateTyre.h"
#include "game/characters/_explosion.h"
#include "game/levels/Level12FailDueToLostTarget.h"
#include "game/levels/Level17.h"
#include "game/levels/Level17Fail.h"
#include "game/levels/Level19Script.h"
#include "game/levels/Level2FailDueToLostTarget.h"
#include "game/levels/LevelFailOnCarhit.h"
#include "game/levels/LevelFailOnCubeTouch.h"
#include "game/levels/LevelFailOnCubeTouch_enabled.h"
#include "game/missions/mission_briefing_script.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "game/weapon/level_loading.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::test {
namespace {

using Result = GameStat::Result;

// The central script object, a level whose one prop walks on an agent (the halt stops it), and
// the rifle's fire button that the target-lost failure takes away.
class FailureTriggersTest : public MissionFixture {
protected:
    // Several tests call this again inside a loop to get a new scene for each row, so what a row
    // changes in static state must be set after the call.
    void SetUp() override {
        MissionFixture::SetUp();
        central(1);
        fail_panel = Runtime::create_object("FailPanel");
        fail_panel->set_active(false);
        stat->FailPanel = ref(fail_panel);
        lvl = level();
        SceneObject* van = Runtime::create_object("Van");
        walker = van->add_component<NavMeshAgent>();
        walker->speed = 3;
        // The halt is read from this one agent: its speed goes from 3 to 0 when the level stops
        // its people.
        lvl->all_humans = {ref(van)};
        frames(1);
    }

    // A volume at the origin carrying the script.
    template <class T> T* volume(bool enabled = true) {
        SceneObject* o = Runtime::create_object("Volume");
        o->set_active(false); // as a scene file sets it up
        auto* box = o->add_component<BoxCollider>();
        box->is_trigger = true;
        box->size = {2, 2, 2};
        T* script = o->add_component<T>();
        // Set while the object is still hidden. A script that acts on being enabled would
        // otherwise fire before the test is ready.
        script->set_enabled(enabled);
        o->set_active(true);
        frames(1);
        return script;
    }

    // A moving collider of that name enters the volume at the origin.
    void arrive(const std::string& name) {
        SceneObject* o = Runtime::create_object(name);
        // The box reaches from -1 to 1 and the sphere has a radius of 0.5, so at z = -6 they are
        // 4.5 apart. The frames in between let physics see it outside first, which makes the move
        // to the origin an entry.
        o->transform().set_position({0, 0, -6});
        o->add_component<SphereCollider>()->radius = 0.5f;
        frames(3);
        o->transform().set_position({0, 0, 0});
        frames(3);
    }

    // The result alone would not tell this failure from another, so the pending MyFun4 call is
    // asked for too. Check it soon after the event, since it turns false once that call has run.
    bool failed_lost_target() const {
        return stat->result() == Result::Failure && stat->is_invoking("MyFun4");
    }

    SceneObject* fail_panel = nullptr;
    mission_initial_work* lvl = nullptr;
    NavMeshAgent* walker = nullptr;
};

TEST_F(FailureTriggersTest, FailVolumesHaltEveryoneAndLoseUnlessTheRifleHasFailedAlready) {
    struct Row {
        const char* script;
        const char* arriving;
        int var1;
        bool enabled, fails;
    };
    // For the car script a Var1 of 0 or 5 still loses and 2 does not. The name has to match whole,
    // so "Fail Cube (1)" passes unnoticed. The cube script shows the same limit at 2, and does
    // nothing while switched off.
    const Row rows[] = {
        {"LevelFailOnCarhit", "Fail Cube", 0, true, true},
        {"LevelFailOnCarhit", "Fail Cube", 5, true, true}, // a target hit decides nothing
        {"LevelFailOnCarhit", "Fail Cube", 2, true, false},
        {"LevelFailOnCarhit", "Fail Cube (1)", 0, true, false},
        {"LevelFailOnCubeTouch", "Fail Cube", 0, true, true},
        {"LevelFailOnCubeTouch", "Fail Cube", 2, true, false},
        {"LevelFailOnCubeTouch", "Fail Cube", 0, false, false},
        {"LevelFailOnCubeTouch", "Real Car", 0, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.script) + " " + r.arriving + " " + std::to_string(r.var1) +
                     (r.enabled ? "" : " off"));
        SetUp(); // a new gameplay scene
        // Static, so it is set after SetUp() and put back to 0 at the end of the row, or it would
        // decide the tests that follow.
        Gun::Var1 = r.var1;
        SceneObject* o = Runtime::create_object("Volume");
        auto* box = o->add_component<BoxCollider>();
        box->is_trigger = true;
        box->size = {2, 2, 2};
        // The script is created from its type name, which lets one table cover both classes. The
        // names in the table must therefore be registered types.
        o->add_component(*TypeInfo::find(r.script))->set_enabled(r.enabled);
        frames(1);
        arrive(r.arriving);
        EXPECT_EQ(failed_lost_target(), r.fails);
        // The halt goes with the failure: a row that does not lose must leave the walker at 3.
        EXPECT_EQ(walker->speed, r.fails ? 0 : 3);
        Gun::Var1 = 0;
    }
}

TEST_F(FailureTriggersTest, TheCarHitBlowsTheCarApartAtEachContact) {
    auto* fail = volume<LevelFailOnCarhit>();
    SceneObject* car = Runtime::create_object("Car");
    auto* blast = car->add_component<_explosion>();
    blast->fire_particles = ref(Runtime::create_object("Fire"));
    // Hidden first, so that the fire showing afterwards can only come from the explosion.
    blast->fire_particles->set_active(false);
    fail->failed_script_object = ref(car);
    arrive("Fail Cube");
    EXPECT_TRUE(blast->fire_particles->active_self());
    EXPECT_TRUE(failed_lost_target());
    // Not latched: a second contact reports again, and the first result still stands.
    blast->fire_particles->set_active(false);
    // Makes another object of the same name, while the first still stands in the volume. That
    // gives a new entry without having to move the first one out.
    arrive("Fail Cube");
    EXPECT_TRUE(blast->fire_particles->active_self());
    EXPECT_EQ(stat->result(), Result::Failure);
}

TEST_F(FailureTriggersTest, SwitchedOnToFailTheMission) {
    for (int var1 : {0, 2}) {
        SCOPED_TRACE(var1);
        SetUp(); // a new gameplay scene
        // Created switched off. This script needs no contact, only to be enabled.
        auto* fail = volume<LevelFailOnCubeTouch_enabled>(false);
        frames(5);
        EXPECT_EQ(stat->result(), Result::None); // switched off in the level's data
        // Has to be in place before the next line, because the script acts within set_enabled
        // itself and no frame runs before the checks.
        Gun::Var1 = var1;
        fail->set_enabled(true);
        EXPECT_EQ(failed_lost_target(), var1 == 0);
        EXPECT_EQ(walker->speed, var1 == 0 ? 0 : 3);
        Gun::Var1 = 0;
    }
}

TEST_F(FailureTriggersTest, TheRealCarReachingItsVolumeLosesOnce) {
    auto* fail = volume<Level17Fail>();
    // A wrong name comes first, to show that an empty result is not just a volume that has not
    // woken yet.
    arrive("Real Target");
    EXPECT_EQ(stat->result(), Result::None);
    arrive("Real Car");
    EXPECT_TRUE(failed_lost_target());
    // The lowered flag is the latch that keeps a second arrival from reporting again.
    EXPECT_FALSE(fail->flag);
    EXPECT_EQ(walker->speed, 3); // this one does not halt the scene
}

TEST_F(FailureTriggersTest, TheRealTargetReachingItsVolumePanicsTheScene) {
    SceneObject* passer = character("Passer", "floor2");
    auto* ai = passer->add_component<Behaviour_AI>();
    // Marks the passer as one who can be frightened. He also joins the level's list, so the volume
    // has somebody to panic.
    ai->can_getscared = true;
    lvl->all_humans.push_back(ref(passer));
    auto* panic = volume<Level19Script>();
    // Walking is the sign to watch: panic drops it, and anything else leaves it as it is.
    ai->walk = true;
    arrive("Real Car");
    EXPECT_TRUE(ai->walk);
    arrive("Real Target");
    EXPECT_FALSE(ai->walk);
    EXPECT_FALSE(panic->flag);
    EXPECT_EQ(stat->result(), Result::None);
    // Raised again by hand. Were the volume still armed, the second arrival would drop it once
    // more.
    ai->walk = true;
    arrive("Real Target");
    EXPECT_TRUE(ai->walk); // disarmed
}

// The lost-target deadline of 9 s: the warning at 3 s, the failure at 9 s.
class LostTargetTest : public FailureTriggersTest {
protected:
    // The base scene has to exist first, since the objects made here belong to it.
    void SetUp() override {
        FailureTriggersTest::SetUp();
        // Left visible, because the script finds it by name and hidden objects are not found that
        // way. deadline() hides it afterwards.
        warning = Runtime::create_object("Warning Image");
        target = Runtime::create_object("Runner");
        fire_button = Runtime::create_object("Fire Button");
        SceneObject* rifle = Runtime::create_object("Rifle");
        rifle->set_active(false);
        Gun::instance = ref(rifle->add_component<Gun>());
        Gun::instance->FireButton = ref(fire_button);
        // The failure at the deadline depends on this being true, so each scene starts with it
        // raised.
        Gun::Active = true;
    }
    // Sets the time and the target on a hidden object and then shows it, so the script wakes with
    // both in place and its clock starts at that point. One frame has already passed when it
    // returns. With 9 s the warning falls due at 3 s.
    Level2FailDueToLostTarget* deadline() {
        SceneObject* host = Runtime::create_object("Deadline");
        host->set_active(false);
        auto* d = host->add_component<Level2FailDueToLostTarget>();
        d->FailureTime = 9;
        d->Target = ref(target);
        host->set_active(true);
        frames(1);
        // The pointer is null in the test that hides the warning on the canvas, where there is
        // nothing to hide here.
        if (warning) warning->set_active(false); // found while shown, hidden until its moment
        return d;
    }
    SceneObject *warning = nullptr, *target = nullptr, *fire_button = nullptr;
};

TEST_F(LostTargetTest, WarnsAtAThirdOfTheTimeAndLosesAtTheDeadlineKeepingTheControls) {
    auto* d = deadline();
    EXPECT_EQ(d->WarningImage.get(), warning);
    // The steps add up to 2.9, 3.1, 8.9 and 9.1 s, so each of the two moments is checked from both
    // sides with 0.1 s to spare.
    advance(2.9);
    EXPECT_FALSE(warning->active_self());
    advance(0.2);
    EXPECT_TRUE(warning->active_self());
    advance(5.8);
    EXPECT_EQ(stat->result(), Result::None);
    advance(0.2);
    EXPECT_EQ(stat->result(), Result::Failure);
    EXPECT_TRUE(fire_button->active_self()); // the quieter entry leaves fire and zoom up
    // The result comes at once, the panel about 3 s behind it.
    advance(3.1);
    EXPECT_TRUE(fail_panel->active_self());
}

TEST_F(LostTargetTest, TheWarningHiddenOnThePanelCanvasIsFoundThere) {
    Runtime::destroy(warning);
    // Cleared so that deadline() does not touch the destroyed object.
    warning = nullptr;
    SceneObject* panels = Runtime::create_object("Canvas Of Panels");
    // Hidden, so a search by name would miss it. It can be reached only through its visible
    // parent.
    SceneObject* hidden = Runtime::create_object("Warning Image", panels);
    hidden->set_active(false);
    frames(1);
    auto* d = deadline();
    EXPECT_EQ(d->WarningImage.get(), hidden);
    advance(3.1);
    EXPECT_TRUE(hidden->active_self());
}

TEST_F(LostTargetTest, TheMissionsThatKeepQuietShowNoWarning) {
    // The first three numbers keep quiet. The last, 1, is the check that the warning does appear
    // under the same steps.
    for (int level : {9, 13, 16, 1}) {
        SCOPED_TRACE(level);
        SetUp(); // a new gameplay scene
        // Written before deadline(), so the script finds the number there when it wakes.
        Prefs::set_int(keys::level_num, level);
        deadline();
        advance(3.5);
        EXPECT_EQ(warning->active_self(), level == 1);
    }
}

TEST_F(LostTargetTest, TheWarningComesDownOnceADecidingShotIsInTheBulletCamera) {
    // Handed over after the warning showed, or before its moment came.
    for (float handover_at : {4.0f, 2.0f}) {
        SCOPED_TRACE(handover_at);
        SetUp(); // a new gameplay scene
        deadline();
        advance(handover_at);
        // After 4 s the warning is up and has to be taken down. After 2 s it has not been shown
        // yet and has to be held back.
        EXPECT_EQ(warning->active_self(), handover_at > 3);
        Gun::dummyVar = 1;
        Gun::Active = false;
        // For the earlier handover this runs to 3.5 s, past the warning's moment at 3 s, so a
        // warning that still came would be seen.
        advance(1.5);
        EXPECT_FALSE(warning->active_self());
    }
}

TEST_F(LostTargetTest, NoFailureAtTheDeadlineForADeadTargetAFlyingBulletOrAResultOnItsWay) {
    struct Row {
        const char* what;
        bool target_dead, bullet_flying, panel_up;
    };
    // One reason to a row, the others left false, so each has to stop the failure by itself.
    const Row rows[] = {{"dead", true, false, false},
                        {"bullet camera", false, true, false},
                        {"panel", false, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp(); // a new gameplay scene
        deadline();
        // The reason arrives a second before the deadline, while the clock is running. The 1.5 s
        // that follow reach 9.5 s, past the 9 s limit.
        advance(8);
        if (r.target_dead) Runtime::destroy(target);
        Gun::Active = !r.bullet_flying;
        fail_panel->set_active(r.panel_up);
        advance(1.5);
        EXPECT_EQ(stat->result(), Result::None);
    }
}

TEST_F(LostTargetTest, InTheTenthMissionTheOldManFallsAndTheCapRunsAtTheDeadline) {
    // The scene at the deadline is played with 0 and must be left out with 1.
    for (int var1 : {0, 1}) {
        SCOPED_TRACE(var1);
        SetUp(); // a new gameplay scene
        // The stored number counts from 0, so 9 is the tenth mission.
        Prefs::set_int(keys::level_num, 9);
        std::string error;
        // Both men are made before deadline(), under the names the scene uses. They need a real
        // controller, since the outcome is read from its parameters.
        SceneObject* old_man = Runtime::create_object("Old man Level 10");
        ASSERT_TRUE(old_man->add_component<Animator>()->set_controller("character", error))
            << error;
        SceneObject* cap = Runtime::create_object("Cap Target Grey Level 10");
        ASSERT_TRUE(cap->add_component<Animator>()->set_controller("character", error)) << error;
        // Raised first, so that its fall shows the cap giving up his stance to run.
        cap->get_component<Animator>()->set_bool("Pistol Ready", true);
        SceneObject* paths = Runtime::create_object("Paths Run");
        // The route is hidden and its parent is not. Showing the route is part of the staged
        // scene.
        SceneObject* path = Runtime::create_object("Path 1", paths);
        path->set_active(false);
        deadline();
        // Var1 changes at 8.5 s, when the wait is nearly over, so the script must read it at the
        // deadline and not when it starts.
        advance(8.5);
        Gun::Var1 = var1;
        advance(1);
        const bool staged = var1 == 0;
        EXPECT_EQ(old_man->get_component<Animator>()->get_bool("Die"), staged);
        EXPECT_EQ(cap->get_component<Animator>()->get_bool("Pistol Ready"), !staged);
        EXPECT_EQ(cap->get_component<Animator>()->get_bool("Run"), staged);
        EXPECT_EQ(path->active_self(), staged);
        // Put back because it is static and would carry over into later tests.
        Gun::Var1 = 0;
    }
}

// The target boards a car: the door opens, and 3 s later it shuts.
class BoardingTest : public FailureTriggersTest {
protected:
    void SetUp() override {
        FailureTriggersTest::SetUp();
        SceneObject* host = Runtime::create_object("Boarding");
        boarding = host->add_component<Level12FailDueToLostTarget>();
        SceneObject* door = Runtime::create_object("Door");
        // Hidden while the tween is set up, so it does not start by itself when the door is shown.
        // From then on only the boarding plays it.
        door->set_active(false);
        door_tween = door->add_component<RotationTween>();
        door_tween->to = {0, 80, 0};
        door_tween->play_on_enable = false;
        door_tween->set_enabled(false);
        door->set_active(true);
        boarding->Door = ref(door);
        boarding->CarPath = ref(Runtime::create_object("Car Path"));
        // Hidden, so that seeing it active later means the car has been sent off.
        boarding->CarPath->set_active(false);
        target = Runtime::create_object("Target");
        std::string error;
        EXPECT_TRUE(target->add_component<Animator>()->set_controller("character", error)) << error;
        boarding->Target = ref(target);
        frames(1);
    }
    Level12FailDueToLostTarget* boarding = nullptr;
    RotationTween* door_tween = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(BoardingTest, TheTargetWhoGetsAwayInTheCarLosesTheMission) {
    // A scene event finds the method by its text name, so the call must return true. The other
    // boarding tests call it directly.
    ASSERT_TRUE(Runtime::call(*boarding, "MyFun12")); // as the scene event calls it
    EXPECT_TRUE(door_tween->is_playing());
    EXPECT_TRUE(door_tween->is_forward());
    EXPECT_TRUE(target->get_component<Animator>()->get_bool("Entering Car"));
    EXPECT_TRUE(boarding->CarPath->active_self());
    // The door is still open and nothing is lost at 2.9 s. At 3.1 s the tween runs backwards and
    // the failure is in.
    advance(2.9);
    EXPECT_EQ(stat->result(), Result::None);
    advance(0.2);
    EXPECT_FALSE(door_tween->is_forward()); // shutting
    EXPECT_TRUE(failed_lost_target());
}

TEST_F(BoardingTest, ATargetKilledWhileBoardingLosesNothing) {
    boarding->MyFun12();
    advance(1);
    // He dies 1 s into the 3 s wait, and the clock then runs on to 3.5 s. The script must ask for
    // the target again at the end and not rely on his being there at the start.
    Runtime::destroy(target);
    advance(2.5);
    EXPECT_FALSE(door_tween->is_forward()); // the door still shuts
    EXPECT_EQ(stat->result(), Result::None);
}

TEST_F(BoardingTest, NoBoardingWithoutATarget) {
    Runtime::destroy(target);
    frames(1);
    // With no target the call must stop before it touches the door or the car's path. The 4 s
    // afterwards are longer than the 3 s wait, so a failure already scheduled would show.
    boarding->MyFun12();
    advance(4);
    EXPECT_FALSE(door_tween->is_playing());
    EXPECT_FALSE(boarding->CarPath->active_self());
    EXPECT_EQ(stat->result(), Result::None);
}

// The shot car: wheels stop, the level's text replaces the target line, passengers get out.
TEST_F(FailureTriggersTest, ThePassengersGetOutOfTheShotCarInTurn) {
    SceneObject* loader_host = Runtime::create_object("Loader");
    // Kept hidden, so the briefing and loading scripts serve only as holders for the texts that
    // the shot car's script reaches through their static instances.
    loader_host->set_active(false);
    auto* loader = loader_host->add_component<mission_briefing_script>();
    loader->TargetText = ref(Runtime::create_object("Target Text"));
    mission_briefing_script::instance = ref(loader);
    auto* loading = loader_host->add_component<level_loading>();
    loading->level17_text = ref(Runtime::create_object("Level 17 Text"));
    loading->level17_text->set_active(false);
    level_loading::instance = ref(loading);

    SceneObject* host = Runtime::create_object("Real Car Script");
    host->set_active(false);
    auto* cut = host->add_component<Level17>();
    cut->set_enabled(false); // the shot at the car switches it on
    cut->RedImage = ref(Runtime::create_object("Red Image"));
    SceneObject* tyres = Runtime::create_object("Tyres");
    // Five wheels are made although only the first four are to stop. The fifth must keep turning,
    // which shows where the script's count ends.
    for (int i = 0; i < 5; ++i)
        Runtime::create_object("Tyre", tyres)->add_component<RotateTyre>();
    cut->Tyre = ref(tyres);
    SceneObject* door = Runtime::create_object("Door", host);
    auto* door_tween = door->add_component<RotationTween>();
    door_tween->play_on_enable = false;
    door_tween->set_enabled(false);
    cut->Door = ref(door);
    // The order here fixes the order of the digits in shown(): Target1, Target2, Target1_2,
    // Target2_2.
    Ref<SceneObject>* passengers[] = {&cut->Target1, &cut->Target2, &cut->Target1_2,
                                      &cut->Target2_2};
    for (Ref<SceneObject>* p : passengers) {
        *p = ref(Runtime::create_object("Passenger"));
        (*p)->set_active(false);
    }
    // Shown only now that the references are set. The script itself stays off until the test
    // enables it.
    host->set_active(true);
    // Longer than the 1.5 s or so that the first passenger takes, so a script that ran while
    // switched off would have shown him.
    advance(3);
    EXPECT_TRUE(cut->RedImage->active_self());
    EXPECT_FALSE(cut->Target1->active_self());

    // Stands for the shot at the car. The passengers' times below count from here.
    cut->set_enabled(true);
    frames(1);
    EXPECT_FALSE(cut->RedImage->active_self());
    // Indices 0 to 3 must be off and index 4 on. The index is printed on failure to tell which
    // wheel is wrong.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(tyres->child(i)->get_component<RotateTyre>()->enabled(), i >= 4) << i;
    EXPECT_FALSE(loader->TargetText->active_self());
    EXPECT_TRUE(loading->level17_text->active_self());

    // Gives one digit for each passenger, 1 when shown. "0110" means that Target2 and Target1_2
    // are out and the other two hidden.
    auto shown = [&] {
        std::string s;
        for (Ref<SceneObject>* p : passengers)
            s += (*p)->active_self() ? '1' : '0';
        return s;
    };
    // Nobody is out at 1.4 s. At 1.6 s the door moves and Target1 shows. By 4.6 s he has given way
    // to Target1_2 and Target2 is out, and by 7.6 s Target2 has given way to Target2_2.
    advance(1.4);
    EXPECT_EQ(shown(), "0000");
    EXPECT_FALSE(door_tween->is_playing());
    advance(0.2);
    EXPECT_EQ(shown(), "1000");
    EXPECT_TRUE(door_tween->is_playing());
    advance(3);
    EXPECT_EQ(shown(), "0110");
    advance(3);
    EXPECT_EQ(shown(), "0011");
}

} // namespace
} // namespace veltrane::test
