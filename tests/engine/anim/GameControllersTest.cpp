// The controllers the game ships: every parameter the game's scripts write must exist, and a
// few of the paths they take must end in the right states.
#include "engine/anim/Animator.h"

#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

// Drives the shipped controllers as scripts do, by writing parameters and running frames, then
// reads back state and pose names. Renaming a state, pose or parameter in the controller data
// therefore breaks these tests.
class GameControllers : public RuntimeFixture {
protected:
    // The controller is looked up by name, and the new object takes the same name. EXPECT is used
    // because a fatal ASSERT cannot appear in a function that returns a value, so a failed load is
    // reported and the test goes on.
    Animator* make(const char* controller_name) {
        Animator* a = Runtime::create_object(controller_name)->add_component<Animator>();
        std::string error;
        EXPECT_TRUE(a->set_controller(controller_name, error)) << error;
        return a;
    }
    // Rounds to whole frames at 60 to the second, so 1.1 s is 66 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(GameControllers, TheCharacterControllerHasEveryParameterTheScriptsWrite) {
    std::string error;
    auto c = AnimatorController::load("character", error);
    ASSERT_TRUE(c) << error;
    // Names are matched exactly: "Rifle Idle" and "Rifle_Idle", or "Walk" and "walk", are separate
    // parameters, and a spelling such as "villian" has to stay as it is here.
    const char* bools[] = {
        // behaviour controller
        "Idle", "Rifle Idle", "Rifle_Idle", "Sniper Idle", "Stand", "crouch_idle", "Walk", "Run",
        "crouch_sneak", "sneak_wall_walk", "sneak_wall_walk_mirror", "cover_idle_90",
        "cover_idle_180", "Pistol Ready", "Praying", "Nervous", "Shoot", "Cover", "Die",
        // patrols, shot reactions, level scripts
        "Fire", "RunT", "Drunk", "talk", "cell_talk", "draw_gun", "walk", "waitshift", "hand_shake",
        "shaking_hands_done", "villian", "victim", "pray", "aim", "box_jog", "rope_climb", "boom",
        "Talking", "Hands Up", "Firing Rifle", "Death", "Barking", "Chair Sitting", "Entering Car",
        "Pick"};
    for (const char* name : bools) {
        int i = c->find_parameter(name);
        // A missing name gives a negative index, so the test stops here before the cast below
        // turns it into a huge one.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, AnimatorParameterType::Bool) << name;
    }
    // These two must be triggers, not bools, because they are fired through set_trigger() and
    // start a one-time move.
    for (const char* name : {"panic_trig", "turn_run_0"}) {
        int i = c->find_parameter(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, AnimatorParameterType::Trigger)
            << name;
    }
    // Patrolling enemies read these state names.
    EXPECT_GE(c->find_state("Fire"), 0);
    EXPECT_GE(c->find_state("Run"), 0);
    // A state without a pose name would leave current_pose() with nothing to report.
    for (const AnimatorState& s : c->states)
        EXPECT_FALSE(s.pose.empty()) << s.name;
}

TEST_F(GameControllers, ACharacterTakesThePoseOfItsLatestBehaviour) {
    Animator* a = make("character");
    EXPECT_EQ(a->current_pose(), "idle");

    // The writes are made together before a single frame, and then the state is compared.
    struct Step {
        std::vector<std::pair<const char*, bool>> writes;
        const char* state;
    };
    // idle, walk, run, sneak, cover, then take cover and shoot from it, as the behaviours write
    // them.
    const Step steps[] = {
        {{{"Run", false},
          {"Walk", false},
          {"Rifle Idle", true},
          {"crouch_idle", true},
          {"Idle", true}},
         "Rifle Idle"},
        {{{"Rifle Idle", false},
          {"Sniper Idle", false},
          {"Stand", false},
          {"Idle", false},
          {"Walk", true}},
         "Walk"},
        {{{"Walk", false}, {"cover_idle_90", false}, {"Run", true}}, "Run"},
        {{{"Run", false}, {"crouch_sneak", true}},
         "Crouch Idle"}, // it was told to stand idle before
        {{{"crouch_idle", false}}, "Crouch Sneak"},
        {{{"crouch_sneak", false}, {"Run", false}, {"cover_idle_180", true}}, "Cover Idle 180"},
        {{{"cover_idle_180", false}, {"Run", true}}, "Run"},
        {{{"Run", false}, {"Cover", true}}, "Cover"},
        {{{"Cover", false}, {"Shoot", true}}, "Shoot"},
        {{{"Run", true}}, "Shoot"}, // shooting outranks running
        {{{"Shoot", false}, {"Cover", true}}, "Cover"},
        {{{"Die", true}}, "Die"},
        {{{"Die", false}, {"Cover", false}}, "Die"}, // final
    };
    // One animator goes through the whole list and bools keep their values between steps, so the
    // order matters. "crouch_idle" from the first step is still true at the fourth, which is why
    // Crouch Idle wins over the newly set "crouch_sneak" until the fifth step clears it.
    for (const Step& s : steps) {
        for (auto [name, value] : s.writes)
            a->set_bool(name, value);
        // One frame has to be enough to reach the expected state, even when several bools changed
        // at once.
        frames(1);
        EXPECT_EQ(a->current_state_name(), s.state);
    }
}

TEST_F(GameControllers, APanicPlaysOnceAndSettlesInNervous) {
    Animator* a = make("character");
    a->set_bool("Walk", true);
    frames(1);
    a->set_bool("Walk", false);
    a->set_bool("Nervous", true);
    // The bool and the trigger are both set before the frame, and the trigger must win. "Nervous"
    // stays true, so it is there to settle into once the panic has played out.
    a->set_trigger("panic_trig");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Panic");
    EXPECT_EQ(a->current_pose(), "panic");
    seconds(1.1f);
    EXPECT_EQ(a->current_state_name(), "Nervous");
}

TEST_F(GameControllers, TalkersTurnAndFleeOnTheirTriggerWhileStillTalking) {
    Animator* a = make("character");
    a->set_bool("talk", true);
    frames(1);
    EXPECT_EQ(a->current_pose(), "talk");
    // "talk" is never cleared, so the trigger has to override a bool that still asks for talking,
    // and the end of the turn has to lead to Flee and not back to the talk.
    a->set_trigger("turn_run_0");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Turn Run");
    seconds(1);
    EXPECT_EQ(a->current_state_name(), "Flee");
    // The state and its pose have different names here: Flee shows the "run" pose.
    EXPECT_EQ(a->current_pose(), "run");
}

TEST_F(GameControllers, TheBriefingFreezeKeepsTheTalkersPose) {
    Animator* a = make("character");
    a->set_bool("cell_talk", true);
    frames(1);
    // The animator is off for 3 s and then gets one frame. With "cell_talk" still true, it must
    // come back in the same state instead of starting over from idle.
    a->set_enabled(false);
    seconds(3);
    a->set_enabled(true);
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Phone Talk");
}

TEST_F(GameControllers, TheRifleShootsBoltsAndReloadsOnItsTriggers) {
    Animator* a = make("rifle");
    EXPECT_EQ(a->current_state_name(), "Idle");
    a->set_trigger("Shoot");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Shoot");
    // No parameter is written here; the shot has to end by itself within 30 frames.
    seconds(0.5f);
    EXPECT_EQ(a->current_state_name(), "Idle") << "back by exit time";

    a->set_trigger("Bolt");
    frames(1);
    ASSERT_EQ(a->current_state_name(), "Bolt");
    // The rifle ejects the case past 0.35 and chambers the round past 0.9 of the bolt.
    float last = 0;
    // The time is read before each frame, so the value kept is the last one seen while still in
    // Bolt. Leaving the state at 0.9 or earlier would mean that code polling once a frame never
    // sees the point where the round is chambered.
    while (a->current_state_name() == "Bolt") {
        last = a->normalized_time();
        frames(1);
    }
    EXPECT_GT(last, 0.9f);
    EXPECT_EQ(a->current_state_name(), "Idle");

    a->set_trigger("Reload");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Reload");
    // The rifle keeps setting the trigger while it reloads and clears it past 0.8.
    while (a->normalized_time() <= 0.8f) {
        // Setting the trigger again on each frame must not restart or leave the state. The ASSERT
        // also ends the loop if the state is left early.
        a->set_trigger("Reload");
        frames(1);
        ASSERT_EQ(a->current_state_name(), "Reload");
    }
    // Drops the trigger that the loop left set. The first second lets the reload finish, and the
    // next one would show a reload that began after the return to Idle.
    a->reset_trigger("Reload");
    seconds(1);
    EXPECT_EQ(a->current_state_name(), "Idle");
    seconds(1);
    EXPECT_EQ(a->current_state_name(), "Idle") << "no second reload";
}

TEST_F(GameControllers, ABoltRequestedDuringTheShotFollowsIt) {
    Animator* a = make("rifle");
    a->set_trigger("Shoot");
    frames(2);
    // The trigger comes two frames into the shot and is taken on the very next frame, without
    // waiting for the exit time that leads back to Idle.
    a->set_trigger("Bolt");
    frames(1);
    EXPECT_EQ(a->current_state_name(), "Bolt");
}

} // namespace
