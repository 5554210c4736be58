/*
 * Exercises the animator's state machine on small controllers written as JSON in the test itself.
 * Parameters are written first, and a following frame advances the state's time and takes a
 * transition, so most checks are a write, a number of frames and a look at the current state.
 * Frames are 1/60 s, which makes the expected normalised times exact fractions of a state's
 * length. Later parts cover reading a controller by name from data, the messages for malformed
 * controllers, destruction at process exit, and blending between poses.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ContentFolder.h"
#include "tests/support/Probe.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <memory>

using namespace veltrane;
using namespace veltrane::test;

namespace {

// A small controller that shows each rule on its own state.
constexpr const char* machine = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"}, {"name": "Hit", "type": "trigger"}, {"name": "Run", "type": "bool"},
    {"name": "Dead", "type": "bool"}, {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Level", "type": "int", "default": 1}
  ],
  "default_state": "A",
  "any_state": [
    {"to": "Dead", "conditions": [{"parameter": "Dead", "is": true}]},
    {"to": "Flinch", "conditions": [{"parameter": "Hit"}], "to_self": true}
  ],
  "states": [
    {"name": "A", "pose": "idle", "length": 2, "loop": true,
     "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]},
                     {"to": "Fast", "conditions": [{"parameter": "Speed", "greater": 2}]},
                     {"to": "Top", "conditions": [{"parameter": "Level", "equals": 3}]},
                     {"to": "Late", "conditions": [{"parameter": "Run", "is": true}], "exit_time": 0.75}]},
    {"name": "B", "pose": "walk", "length": 1, "loop": true,
     "transitions": [{"to": "C", "conditions": [{"parameter": "Go"}]}]},
    {"name": "C", "pose": "run", "length": 1, "loop": true},
    {"name": "Shot", "pose": "shoot", "length": 0.5,
     "transitions": [{"to": "A", "exit_time": 1}]},
    {"name": "Fast", "length": 1, "loop": true,
     "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "less": 1}]}]},
    {"name": "Top", "length": 1, "loop": true,
     "transitions": [{"to": "A", "conditions": [{"parameter": "Level", "not_equals": 3}]}]},
    {"name": "Late", "length": 1, "loop": true},
    {"name": "Flinch", "pose": "flinch", "length": 0.5, "transitions": [{"to": "A", "exit_time": 1}]},
    {"name": "Dead", "pose": "die", "length": 1, "priority": 10},
    {"name": "Beat", "length": 1, "loop": true,
     "events": [{"time": 0.5, "op": "Count"}, {"time": 0, "op": "Add", "arg": 10}]}
  ]
})";

// Gives each test an animator in state A of the controller above. The object and component
// pointers are borrowed from the runtime, while the controller is shared with the animator.
class AnimatorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string error;
        controller = AnimatorController::parse_text(machine, "animators/test.json", error);
        ASSERT_TRUE(controller) << error;
        object = Runtime::create_object("Guard");
        anim = object->add_component<Animator>();
        anim->set_controller(controller);
    }

    // Whole frames of 1/60 s.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Kept so that a test can check that a copied animator points to this same controller.
    std::shared_ptr<const AnimatorController> controller;
    SceneObject* object = nullptr;
    Animator* anim = nullptr;
};

// No frame has run yet: setting the controller is enough to enter the default state and fill in
// the parameters.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(anim->current_state_name(), "A");
    EXPECT_EQ(anim->current_pose(), "idle");
    EXPECT_FLOAT_EQ(anim->get_float("Speed"), 0.5f);
    EXPECT_EQ(anim->get_integer("Level"), 1);
    EXPECT_FALSE(anim->get_bool("Run"));
}

TEST_F(AnimatorTest, OneTriggerFiresOneTransitionAndIsConsumedByIt) {
    // Go leads from A to B and also from B to C. If the trigger were not spent by the first
    // transition, the animator would run on to C.
    anim->set_trigger("Go");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "B") << "B also leaves on Go, but the trigger is spent";
    EXPECT_FALSE(anim->get_bool("Go"));
    frames(10);
    EXPECT_EQ(anim->current_state_name(), "B");
    anim->set_trigger("Go");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "C");
}

TEST_F(AnimatorTest, APendingTriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    // C has no transitions of its own and no any-state rule uses Go, so the trigger stays pending.
    anim->play("C");
    anim->set_trigger("Go"); // C has no use for it
    frames(30);
    EXPECT_TRUE(anim->get_bool("Go"));
    // A jump with play() leaves parameters alone, so the old Go is still set and takes A to B in
    // the next frame.
    anim->play("A");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "B") << "the old trigger fires once a state uses it";

    anim->play("A");
    anim->set_trigger("Go");
    // Set and reset before a frame runs, so the transition never sees the trigger.
    anim->reset_trigger("Go");
    frames(5);
    EXPECT_EQ(anim->current_state_name(), "A");
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesWithGameTimeAndCountsLoops) {
    // A lasts 2 s: 1 s gives 1 / 2 = 0.5, and after 2 s more it is 3 / 2 = 1.5. The whole part
    // counts finished loops, so the value is not wrapped back to 0.5.
    seconds(1);
    EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4f) << "2 s state, 1 s in";
    seconds(2);
    EXPECT_NEAR(anim->normalized_time(), 1.5f, 1e-4f) << "halfway through the second pass";

    // Playing the current state again starts it from 0. At speed 2, half a second of frames
    // advances 1 s, and 1 / 2 = 0.5.
    anim->play("A");
    anim->speed = 2;
    seconds(0.5f);
    EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4f);

    // Restarted with normal speed so that only the time scale acts: 1 s of frames at scale 0.5 is
    // 0.5 s of game time, and 0.5 / 2 = 0.25.
    anim->play("A");
    anim->speed = 1;
    Time::time_scale = 0.5f;
    seconds(1);
    EXPECT_NEAR(anim->normalized_time(), 0.25f, 1e-4f) << "scaled time";
    Time::time_scale = 0;
    seconds(1);
    EXPECT_NEAR(anim->normalized_time(), 0.25f, 1e-4f) << "nothing moves at time scale 0";
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopStopsAtOneAndLeavesByItsExitTime) {
    anim->play("Shot"); // 0.5 s, back to A at exit time 1
    // Shot lasts 0.5 s, or 30 frames, so 29 frames leave it at 29 / 30, just short of its exit
    // time.
    frames(29);
    EXPECT_EQ(anim->current_state_name(), "Shot");
    EXPECT_NEAR(anim->normalized_time(), 29 / 30.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "A");
    // The frame that reaches the exit time also makes the switch, and the new state begins at 0
    // without inheriting any time.
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
}

TEST_F(AnimatorTest, AnExitTimeWaitsForItsConditionsAndTheConditionsForTheExitTime) {
    // The exit time 0.75 of a 2 s state falls at 1.5 s. At 1.4 s the condition holds but the time
    // has not come; at 1.6 s both are met.
    anim->set_bool("Run", true);
    seconds(1.4f); // 0.7 of A
    EXPECT_EQ(anim->current_state_name(), "A");
    seconds(0.2f);
    EXPECT_EQ(anim->current_state_name(), "Late");

    // The other way round: 1.8 s is 0.9 of A, past the exit time with the condition still false.
    // Setting Run then switches in the next frame, without waiting for 0.75 to come round again.
    anim->play("A");
    anim->set_bool("Run", false);
    seconds(1.8f);
    EXPECT_EQ(anim->current_state_name(), "A");
    anim->set_bool("Run", true);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Late")
        << "past its exit time, the transition holds at once";
}

TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThresholds) {
    // The bound itself does not satisfy "greater", so 2 stays in A and 2.5 leaves it.
    anim->set_float("Speed", 2);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "A") << "greater than 2, not equal";
    anim->set_float("Speed", 2.5f);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Fast");
    // Fast returns to A below 1. Between 1 and 2 neither transition holds, so the state would stay
    // where it is.
    anim->set_float("Speed", 0.9f);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "A");

    // Top is entered on exactly 3 and left on any other value, here 4.
    anim->set_integer("Level", 3);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Top");
    anim->set_integer("Level", 4);
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "A");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButTheirTargetAndHigherOnes) {
    for (const char* from : {"A", "B", "Shot", "Late"}) {
        // Dead is cleared before the jump; left true, it would pull the animator straight back
        // before the starting state had run a frame.
        anim->set_bool("Dead", false);
        anim->play(from);
        frames(1);
        anim->set_bool("Dead", true);
        frames(1);
        EXPECT_EQ(anim->current_state_name(), "Dead") << "from " << from;
    }
    // Dead stays true all this time, but an any-state transition does not re-enter its own target
    // unless to_self is set. 30 frames of a 1 s state give 0.5; a restart each frame would hold it
    // near 0.
    frames(30);
    EXPECT_EQ(anim->current_state_name(), "Dead");
    EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4f) << "not restarted by its own condition";

    // Flinch ranks below Dead, so a hit cannot pull the body out of it.
    anim->set_trigger("Hit");
    // Dead has priority 10 and Flinch gives none. The refused transition does not spend the
    // trigger, so Hit is still pending for the step below.
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Dead");
    EXPECT_TRUE(anim->get_bool("Hit"));

    // Dead has to be false before the jump, or its any-state rule would apply again in the next
    // frame.
    anim->set_bool("Dead", false);
    anim->play("A");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Flinch") << "the pending hit";
    // 15 frames are half of Flinch's 0.5 s, so it has not yet left by its exit time. The new hit
    // puts the time back to 0, where running on would have shown about 0.53.
    frames(15);
    anim->set_trigger("Hit");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Flinch");
    EXPECT_NEAR(anim->normalized_time(), 0, 1e-6f) << "to_self: a new hit starts it again";
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorFreezesKeepsWritesAndResumes) {
    // B is a 1 s loop, so half a second puts it at 0.5, a value that shows both a freeze and a
    // restart.
    anim->play("B");
    seconds(0.5f);
    anim->set_enabled(false);
    anim->set_trigger("Go");
    anim->set_bool("Run", true);
    // While off, neither time nor transitions move, although B would leave on the Go that is
    // already set.
    seconds(2);
    EXPECT_EQ(anim->current_state_name(), "B");
    EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4f);
    EXPECT_TRUE(anim->get_bool("Go"));

    // Switching on neither restarts the state nor takes a transition by itself; the pending
    // trigger acts in the next frame.
    anim->set_enabled(true);
    EXPECT_EQ(anim->current_state_name(), "B") << "on again: the same state";
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "C") << "the trigger written while off";
    EXPECT_TRUE(anim->get_bool("Run"));

    // C was entered in the last frame and stands at 0. Had it kept running, 1 s would have brought
    // its 1 s loop to 1.
    object->set_active(false);
    seconds(1);
    EXPECT_NEAR(anim->normalized_time(), 0, 1e-6f) << "an inactive object freezes too";
}

TEST_F(AnimatorTest, MissingParametersAndStatesAreIgnored) {
    // Writes to unknown names are dropped and do not create a parameter; reads give false or 0. A
    // mistyped name therefore shows up only as a state that does not change.
    anim->set_bool("runn", true);
    anim->set_trigger("Nope");
    anim->set_float("Nope", 3);
    anim->set_integer("Nope", 3);
    EXPECT_FALSE(anim->get_bool("runn"));
    EXPECT_FALSE(anim->has_parameter("runn"));
    EXPECT_EQ(anim->get_integer("Nope"), 0);
    // An unknown state is reported by the return value, and the current state goes on.
    EXPECT_FALSE(anim->play("Nowhere"));
    frames(2);
    EXPECT_EQ(anim->current_state_name(), "A");

    // An animator without a controller accepts the same calls and has an empty state name.
    Animator* bare = Runtime::create_object("Bare")->add_component<Animator>();
    bare->set_trigger("Go");
    frames(2);
    EXPECT_EQ(bare->current_state_name(), "") << "no controller: nothing to do";
    EXPECT_FALSE(bare->get_bool("Go"));
}

TEST_F(AnimatorTest, ParametersOfTheOtherKindTakeTheWriteTheyCanHold) {
    // Writes may cross kinds where the value fits: a bool sets a trigger, and an integer 4 becomes
    // 4.0 in a float.
    anim->set_bool("Go", true); // a trigger set as a bool
    EXPECT_TRUE(anim->get_bool("Go"));
    anim->set_integer("Speed", 4); // a float set as an int
    EXPECT_FLOAT_EQ(anim->get_float("Speed"), 4);
    // The fraction is cut off, not rounded: 2.7 is stored as 2.
    anim->set_float("Level", 2.7f);
    EXPECT_EQ(anim->get_integer("Level"), 2);
    // A number written to a bool is ignored, so Run keeps its default of false.
    anim->set_float("Run", 1); // no number fits a bool
    EXPECT_FALSE(anim->get_bool("Run"));
}

TEST_F(AnimatorTest, EventsCallTheObjectsOperationsEachTimeTheStatePassesTheirTime) {
    // The probe sits on the animator's own object, which is where the event operations are looked
    // up. Its counter tells the two apart: Add brings 10 and Count brings 1.
    Probe* q = object->add_component<Probe>();
    anim->play("Beat"); // 1 s loop: Add(10) at 0, Count at 0.5
    frames(1);
    EXPECT_EQ(q->counter, 10) << "the event at 0 on entry";
    // 25 frames after the jump the state is at 0.42, before Count at 0.5. Twelve frames later it
    // is at 0.62 and the counter has gone from 10 to 11.
    seconds(0.4f);
    EXPECT_EQ(q->counter, 10);
    seconds(0.2f);
    EXPECT_EQ(q->counter, 11);
    // From 0.62 to 1.62 the time passes 1.0 and 1.5, the second pass's Add and Count, so 11 + 10 +
    // 1 = 22.
    seconds(1);
    EXPECT_EQ(q->counter, 22) << "one more pass: both again";
    // A switched-off animator passes no event times, so the counter stays as it is.
    anim->set_enabled(false);
    seconds(2);
    EXPECT_EQ(q->counter, 22);
}

TEST_F(AnimatorTest, TheControllerFieldLoadsItsFileWhenDataIsRead) {
    // Goes through the reflected field, the way a component's data is read, instead of through
    // set_controller.
    const FieldInfo* f = Animator::static_type().field("controller");
    ASSERT_NE(f, nullptr);
    Animator* a = Runtime::create_object("Rifle")->add_component<Animator>();
    ReadContext ctx;
    // A successful read loads the named file and enters its default state at once; no frame has
    // run when the state is checked.
    ASSERT_TRUE(f->type->read(f->address(*a), "rifle", ctx, "/components/0/controller"))
        << ctx.error.problem;
    EXPECT_EQ(a->current_state_name(), "Idle");
    // Writing gives back the name that was read, not the controller's contents, so data that is
    // read and written again stays a plain reference.
    nlohmann::json out;
    f->type->write(f->address(*a), out);
    EXPECT_EQ(out, "rifle");

    // A failed read reports the pointer it was handed together with the file it looked for, so an
    // error leads back to the place in the data.
    EXPECT_FALSE(f->type->read(f->address(*a), "rifel", ctx, "/components/0/controller"));
    EXPECT_EQ(ctx.error.pointer, "/components/0/controller");
    EXPECT_EQ(ctx.error.problem, "animators/rifel.json: no such file");
    // Refused because of the name itself, with a different message from that of a missing file: a
    // controller name may not climb out of its folder.
    EXPECT_FALSE(f->type->read(f->address(*a), "../x", ctx, "/c"));
    EXPECT_EQ(ctx.error.problem, "\"../x\" cannot name a controller file");
}

TEST_F(AnimatorTest, ASceneFileNamingABrokenOrMissingControllerIsRefused) {
    // Builds a scene of one object whose animator names the given controller, so the accepted and
    // refused scenes differ in that name alone.
    auto scene_with = [](const char* controller_name) {
        return std::string(
                   R"({"objects": [{"name": "Guard", "components": [{"type": "Animator", "controller": ")") +
               controller_name + R"("}]}]})";
    };
    Scene good("T", -1);
    std::string error;
    ASSERT_TRUE(load_scene_text(scene_with("character"), "scenes/T.json", good, error)) << error;

    Scene bad("T", -1);
    EXPECT_FALSE(load_scene_text(scene_with("charcter"), "scenes/T.json", bad, error));
    // The message joins three parts: the scene file, the pointer to the field inside it, and the
    // controller file that was not found.
    EXPECT_EQ(
        error,
        "scenes/T.json: /objects/0/components/0/controller: animators/charcter.json: no such file");
}

TEST_F(AnimatorTest, ACopyOfATemplateSharesTheControllerAndStartsAfresh) {
    // Moves the original on to B first; otherwise a copy that took over the current state would
    // look the same as one that starts in A.
    anim->set_trigger("Go");
    frames(1);
    SceneObject* copy = Runtime::instantiate(*object);
    Animator* c = copy->get_component<Animator>();
    ASSERT_NE(c, nullptr);
    // Compares pointers: the copy shares the parsed controller and has only its own playing state.
    EXPECT_EQ(c->controller.controller, controller);
    EXPECT_EQ(c->current_state_name(), "A");
}

// A controller text with a fault and the full message expected for it.
struct BrokenCase {
    const char* text;
    const char* message;
};

class BrokenController : public ::testing::TestWithParam<BrokenCase> {};

// Parsing returns null and fills in the error. The whole string is compared, so a change of
// wording, path or column has to be made in the table too.
TEST_P(BrokenController, IsRefusedWithItsOwnMessage) {
    std::string error;
    EXPECT_EQ(AnimatorController::parse_text(GetParam().text, "animators/character.json", error),
              nullptr);
    EXPECT_EQ(error, GetParam().message);
}

// Wraps x in a controller that declares a bool Run, a trigger Go and a float F, and adds the
// closing brace. The parts are joined as adjacent string literals, so x must be literals too. Its
// text sets the columns in expected messages: 117 characters come from here and 38 more precede
// 1e999, which puts the number at column 156.
#define P(x)                                                                                                                     \
    R"({"parameters": [{"name": "Run", "type": "bool"}, {"name": "Go", "type": "trigger"}, {"name": "F", "type": "float"}], )" x \
    "}"
// A valid state, for rows whose fault lies elsewhere. Listing it twice gives the duplicate-name
// case.
#define S1 R"({"name": "Idle", "length": 1, "loop": true})"

// The rows go from unreadable JSON through top-level keys and parameters to states, transitions
// and events. Errors in the JSON itself are given by line and column, later ones by a pointer into
// the document. The two large numbers show the border: 1e999 does not fit a double and fails in
// the JSON parser, while 1e300 parses and is refused as a length. A state that leaves out "loop"
// does not loop, which is why an exit time of 1.5 is out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenController,
    ::testing::Values(
        BrokenCase{"{\"parameters\": [",
                   "animators/character.json: line 1, column 17: invalid JSON: syntax error while "
                   "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BrokenCase{P(R"("states": [{"name": "Idle", "length": 1e999}])"),
                   "animators/character.json: line 1, column 156: number out of range: 1e999"},
        BrokenCase{P(R"("states": [{"name": "Idle", "length": 1e300}])"),
                   "animators/character.json: /states/0/length: number out of range: 1e+300"},
        BrokenCase{"[]",
                   "animators/character.json: expected a controller as an object {...}, found []"},
        BrokenCase{R"({"states": []})", "animators/character.json: missing \"parameters\""},
        BrokenCase{P(R"("states": [])"),
                   "animators/character.json: /states: a controller needs at least one state"},
        BrokenCase{P(R"("states": [)" S1 R"(], "layers": 2)"),
                   "animators/character.json: unknown key \"layers\""},
        BrokenCase{R"({"parameters": [{"name": "Run", "type": "boolean"}], "states": [)" S1 "]}",
                   "animators/character.json: /parameters/0/type: unknown parameter type "
                   "\"boolean\" (bool, trigger, float or int)"},
        BrokenCase{
            R"({"parameters": [{"name": "Run", "type": "bool"}, {"name": "Run", "type": "float"}], "states": [)" S1
            "]}",
            "animators/character.json: /parameters/1/name: parameter \"Run\" is listed twice"},
        BrokenCase{
            R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}], "states": [)" S1
            "]}",
            "animators/character.json: /parameters/0/default: a trigger has no default: it starts "
            "unset"},
        BrokenCase{P(R"("states": [)" S1 ", " S1 "]"),
                   "animators/character.json: /states/1/name: state \"Idle\" is listed twice"},
        BrokenCase{P(R"("states": [{"name": "Idle", "length": 0}])"),
                   "animators/character.json: /states/0/length: expected a length in seconds above "
                   "0, found 0"},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "loop": "yes"}])"),
            "animators/character.json: /states/0/loop: expected true or false, found \"yes\""},
        BrokenCase{
            P(R"("states": [)" S1
              R"(, {"name": "A"}, {"name": "B"}, {"name": "Walk", "transitions": [{"to": "Idle", "conditions": [{"parameter": "runn", "is": true}]}]}])"),
            "animators/character.json: /states/3/transitions/0/conditions/0: unknown parameter "
            "\"runn\""},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idel", "exit_time": 1}]}])"),
            "animators/character.json: /states/0/transitions/0/to: unknown state \"Idel\""},
        BrokenCase{P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idle"}]}])"),
                   "animators/character.json: /states/0/transitions/0: a transition needs a "
                   "condition or an exit time"},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idle", "exit_time": 1.5}]}])"),
            "animators/character.json: /states/0/transitions/0/exit_time: expected a normalised "
            "time from 0 to 1 (the state does not loop), found 1.5"},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run"}]}]}])"),
            "animators/character.json: /states/0/transitions/0/conditions/0: parameter \"Run\" is "
            "a bool: give \"is\": true or false"},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go", "is": true}]}]}])"),
            "animators/character.json: /states/0/transitions/0/conditions/0: parameter \"Go\" is a "
            "trigger: name it alone, with no test"},
        BrokenCase{
            P(R"("states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "F", "equals": 1}]}]}])"),
            "animators/character.json: /states/0/transitions/0/conditions/0: unknown key "
            "\"equals\""},
        BrokenCase{
            P(R"("states": [)" S1 R"(], "any_state": [{"to": "Idle"}])"),
            "animators/character.json: /any_state/0: an any-state transition needs a condition"},
        BrokenCase{
            P(R"("states": [)" S1
              R"(], "any_state": [{"to": "Idle", "exit_time": 0.5, "conditions": [{"parameter": "Go"}]}])"),
            "animators/character.json: /any_state/0: unknown key \"exit_time\""},
        BrokenCase{P(R"("states": [{"name": "Idle", "events": [{"time": 1.2, "op": "Bolt"}]}])"),
                   "animators/character.json: /states/0/events/0/time: expected a normalised time "
                   "from 0 to 1, found 1.2"},
        BrokenCase{P(R"("states": [{"name": "Idle", "events": [{"time": 0.5}]}])"),
                   "animators/character.json: /states/0/events/0: missing \"op\""},
        BrokenCase{P(R"("states": [)" S1 R"(], "default_state": "Walk")"),
                   "animators/character.json: /default_state: unknown state \"Walk\""}));

#undef P
#undef S1

} // namespace

// A copy kept for the whole process (the template library's cache) is destroyed after the
// animation registry's own statics; the sanitizer build fails this if the registry is gone first.
TEST(AnimatorLifetime, AnAnimatorKeptUntilExitOutlivesTheRegistrySafely) {
    // Objects exist before the cache does, as in the game; only the animation registry is younger.
    { Probe earlier; }
    // Statics are destroyed in the reverse order of their construction. This pointer is
    // constructed empty before make_unique creates the Animator, so a registry first set up by
    // that call is younger and goes first, leaving the Animator to be destroyed without it. Making
    // the Animator before this line would turn that order round.
    static std::unique_ptr<Animator> kept;
    kept = std::make_unique<Animator>();
    // Confirms only that the object was made; the destruction being tested happens after the test
    // has returned, at process exit.
    EXPECT_NE(kept, nullptr);
}

namespace {

// Walk blends into Run over 0.5 s; Stop cuts to Idle at once.
constexpr const char* blending = R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Stop", "type": "trigger"}],
  "default_state": "Walk",
  "any_state": [{"to": "Idle", "conditions": [{"parameter": "Stop"}]}],
  "states": [
    {"name": "Walk", "pose": "walk", "length": 1, "loop": true,
     "transitions": [{"to": "Run", "duration": 0.5, "conditions": [{"parameter": "Run", "is": true}]}]},
    {"name": "Run", "pose": "run", "length": 1, "loop": true},
    {"name": "Idle", "pose": "idle", "length": 1, "loop": true}
  ]
})";

// Leaves the animator at the start of Walk. The tests use both kinds of transition in this
// controller: Run blends, Stop cuts.
class AnimatorBlendTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string error;
        auto c = AnimatorController::parse_text(blending, "animators/blend.json", error);
        ASSERT_TRUE(c) << error;
        anim = Runtime::create_object("Walker")->add_component<Animator>();
        anim->set_controller(c);
    }
    Animator* anim = nullptr;
};

} // namespace

TEST_F(AnimatorBlendTest, ATransitionWithADurationMixesTheOldPoseOutOverThatTime) {
    // 15 of the 60 frames in Walk's 1 s loop, so the outgoing pose is in mid-cycle and from_time
    // has a value that can be seen to grow.
    frames(15); // a quarter of the walk cycle
    anim->set_bool("Run", true);
    frames(1);
    // The state's name changes with the transition, while the pose follows over the next 0.5 s.
    // Code that asks for the state therefore sees Run during the whole blend.
    ASSERT_EQ(anim->current_state_name(), "Run") << "the switch itself is instant";
    AnimatorBlend b = anim->blend();
    EXPECT_EQ(b.from_pose, "walk");
    // The weight is the share of the new pose: near 0 just after the switch and 1 when the blend
    // is over.
    EXPECT_LT(b.weight, 0.1f);
    const float walk_time = b.from_time;
    // 15 frames are 0.25 s, half of the 0.5 s duration, hence a weight of about 0.5.
    frames(15);
    b = anim->blend();
    EXPECT_NEAR(b.weight, 0.5f, 0.05f);
    EXPECT_GT(b.from_time, walk_time) << "the walk goes on while it fades";
    // 31 frames have now passed since the switch, one more than the 30 the blend lasts. The old
    // pose is then cleared, and an empty from_pose means that no blend is running.
    frames(16);
    EXPECT_TRUE(anim->blend().from_pose.empty());
    EXPECT_FLOAT_EQ(anim->blend().weight, 1.0f);
}

TEST_F(AnimatorBlendTest, TransitionsWithoutADurationAndJumpsCutAtOnce) {
    anim->set_bool("Run", true);
    // Five frames into a 30-frame blend, so Stop arrives while Walk is still fading out.
    frames(5);
    anim->set_trigger("Stop");
    frames(1);
    EXPECT_EQ(anim->current_state_name(), "Idle");
    // The cut drops both poses of the unfinished blend; neither Walk nor Run is carried over into
    // Idle.
    EXPECT_TRUE(anim->blend().from_pose.empty()) << "Stop has no duration: the run ends at once";
    anim->set_bool("Run", false);
    anim->play("Walk");
    // Starts a second blend from Walk to Run, so that play() below has one to end.
    anim->set_bool("Run", true);
    frames(1);
    anim->play("Idle");
    // Checked with no frame in between: play() clears the blend itself instead of leaving it to
    // the next update.
    EXPECT_TRUE(anim->blend().from_pose.empty()) << "a jump ends the blend under way";
}
