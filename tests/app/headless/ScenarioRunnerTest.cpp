/*
 * Runs short scenario texts through ScenarioRunner and compares the exit status and the printed
 * lines. The fixture installs a scene builder that knows two small scenes, so a load in a scenario
 * ends in that lambda, and Stopwatch components in those scenes give the expectations something to
 * measure. Status 0 means that no line failed, 1 that at least one did, and 2 that the file could
 * not be read. An expectation that does not hold lets the run go on, while a command that cannot
 * be carried out ends it. Several tests run twice in a row to show what one run leaves for the
 * next.
 */
#include "app/headless/ScenarioRunner.h"

#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "tests/app/headless/Stopwatch.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace veltrane;
using namespace veltrane::test;

namespace {

// Scenes of the test builder:
//   Bench:    Bench (Stopwatch "sw") > Hidden (inactive), Shown > Leaf
//   MyLevels: Level (Stopwatch "level"), which notes the developer override it saw
class ScenarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder reports an unknown name by filling error and returning false; the runner
        // puts that text at the end of its "could not be loaded" message, which several tests
        // compare word for word.
        Runtime::set_scene_builder([](std::string_view name, Scene& scene, std::string& error) {
            if (name == "Bench") {
                SceneObject* root = scene.add_root(std::make_unique<SceneObject>("Bench"));
                root->add_component<Stopwatch>();
                SceneObject* hidden = scene.add_root(std::make_unique<SceneObject>("Hidden"));
                // Objects are made as roots and then moved under their parent. Hidden is attached
                // before Shown, which makes them children 0 and 1, the order the print test
                // expects.
                hidden->set_parent(root, false);
                hidden->set_active(false);
                SceneObject* shown = scene.add_root(std::make_unique<SceneObject>("Shown"));
                shown->set_parent(root, false);
                SceneObject* leaf = scene.add_root(std::make_unique<SceneObject>("Leaf"));
                leaf->set_parent(shown, false);
                return true;
            }
            if (name == "MyLevels") {
                SceneObject* root = scene.add_root(std::make_unique<SceneObject>("Level"));
                // The override is copied into the label while the scene is being built, so a
                // scenario can read afterwards what the loader saw at that moment.
                root->add_component<Stopwatch>()->label =
                    "level " + DeveloperOverrides::mission_template;
                return true;
            }
            error = "no such test scene";
            return false;
        });
    }
    // The builder is set through a static function and outlives the fixture, so it is taken out
    // again for the tests that follow.
    void TearDown() override { Runtime::set_scene_builder(nullptr); }

    // Empties the stream first, so output() holds the lines of the latest run only. Each call
    // makes a new runner, but stores, statics, log and random generator are shared by the process,
    // which is why the tests of a fresh start can call this twice. The name "t.scn" is what
    // failure lines begin with.
    int run(const std::string& text, const std::filesystem::path& data_dir = {}) {
        out.str("");
        ScenarioRunner runner(out);
        return runner.run_text(text, "t.scn", data_dir);
    }
    std::string output() const { return out.str(); }

    std::ostringstream out;
};

TEST_F(ScenarioRun, AFailingFileGivesItsLinesTheClosingLineAndStatusOne) {
    std::ostringstream o;
    ScenarioRunner runner(o);
    const std::string file = std::string(VELTRANE_TEST_DATA_DIR) + "/scenarios/failing.scn";
    EXPECT_EQ(runner.run_file(file), 1);
    EXPECT_EQ(o.str(), file + ":4: expected prefs int coins 4, found 3\n" + file +
                           ":6: expected active \"Bench/Hidden\" true, found false\n" + file +
                           ":7: expected field - Stopwatch.label \"other\", found \"sw\"\n" + file +
                           ":12: set - Stopwatch.nothing 3: Stopwatch has no field \"nothing\"\n" +
                           "3 passed, 4 failed\n");
}

TEST_F(ScenarioRun, AFileThatCannotBeReadIsStatusTwo) {
    std::ostringstream o;
    ScenarioRunner runner(o);
    // With no file there is no run, so the message stands without the closing count of passed and
    // failed lines.
    EXPECT_EQ(runner.run_file("/nonexistent/x.scn"), 2);
    EXPECT_EQ(o.str(), "/nonexistent/x.scn: cannot read the scenario file\n");
}

TEST_F(ScenarioRun, EverythingHoldingIsStatusZero) {
    // The time scale can be checked before a scene is loaded. The word "none" has no special
    // meaning here: it is compared as a scene name and fails, since there is no scene.
    EXPECT_EQ(run("expect timescale 1\nexpect scene \"none\"\n"), 1);
    EXPECT_EQ(output(), "t.scn:2: expected scene \"none\", found no scene\n1 passed, 1 failed\n");
    EXPECT_EQ(run("# nothing to do\n\n"), 0);
    EXPECT_EQ(output(), "0 passed, 0 failed\n");
}

struct StopCase {
    const char* text;
    const char* line; // the failure line after "t.scn:"
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.text;
}

// The parameter comes in through WithParamInterface because ScenarioRun is already a
// testing::Test; TestWithParam would bring in a second Test base.
class CommandThatCannotBeCarriedOut : public ScenarioRun,
                                      public ::testing::WithParamInterface<StopCase> {};

TEST_P(CommandThatCannotBeCarriedOut, StopsTheRunThereAsAFailure) {
    // The expectation after the command must never run.
    EXPECT_EQ(run(std::string("load Bench\nexpect scene Bench\n") + GetParam().text +
                  "\nexpect scene Bench\n"),
              1);
    EXPECT_EQ(output(), std::string("t.scn:3: ") + GetParam().line + "\n1 passed, 1 failed\n");
}

// Here an expect also stops the run, because its question cannot be answered at all: the target is
// missing, the kind is unknown or the value has the wrong form. An until that runs out of time
// counts as such a stop too. Messages repeat the command before the reason, except for a line that
// could not be split into words; there the column is given, 7 for the quote after "print ".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandThatCannotBeCarriedOut,
    ::testing::Values(
        StopCase{"jump 3", "jump 3: unknown command"},
        StopCase{"frames", "frames: usage: frames N"},
        StopCase{"frames 1.5", "frames 1.5: expected a whole number, found 1.5"},
        StopCase{"advance -1", "advance -1: seconds must lie between 0 and 1000000, found -1"},
        StopCase{"print \"open", "cannot read the line: column 7: the quote is never closed"},
        StopCase{
            "print Bench/Nope",
            "print Bench/Nope: \"Bench/Nope\" names nothing: no child \"Nope\" under \"Bench\""},
        StopCase{"expect active Bench/Nope true",
                 "expect active Bench/Nope true: \"Bench/Nope\" names nothing: no child \"Nope\" "
                 "under \"Bench\""},
        StopCase{"expect wobbly Bench", "expect wobbly Bench: unknown expectation \"wobbly\""},
        StopCase{"expect active Bench maybe",
                 "expect active Bench maybe: expected true or false, found maybe"},
        StopCase{"load Attic",
                 "load Attic: scene \"Attic\" could not be loaded: no such test scene"},
        StopCase{"load 9", "load 9: the build list has scenes 0 to 4"},
        StopCase{"aim Bench", "aim Bench: \"Bench\" has no collider"},
        StopCase{"expect text Bench \"x\"", "expect text Bench \"x\": \"Bench\" has no Text"},
        StopCase{"static Stopwatch.nope 1",
                 "static Stopwatch.nope 1: Stopwatch has no process-wide value \"nope\""},
        StopCase{"static Stopwatch.runs 1.5",
                 "static Stopwatch.runs 1.5: expected a whole number, found 1.5"},
        StopCase{"set - Quiet.label \"x\"", "set - Quiet.label \"x\": no Quiet in scene \"Bench\""},
        StopCase{"set Bench Stopwatch.target Bench/Nope",
                 "set Bench Stopwatch.target Bench/Nope: \"Bench/Nope\" names nothing: no child "
                 "\"Nope\" under \"Bench\""},
        StopCase{"call - Stopwatch.Add \"x\"",
                 "call - Stopwatch.Add \"x\": Add takes a whole number"},
        StopCase{"call - Stopwatch.Reset 3", "call - Stopwatch.Reset 3: Reset takes no argument"},
        StopCase{"call - Stopwatch.Jump",
                 "call - Stopwatch.Jump: Stopwatch has no operation \"Jump\""},
        StopCase{"mission space 1",
                 "mission space 1: the mode is campaign, arcade, brave or range, not \"space\""},
        StopCase{
            "until active Bench/Hidden true within 0.05",
            "until active Bench/Hidden true within 0.05: did not hold within 0.05 s, found false"},
        StopCase{"until exists Bench/Later true",
                 "until exists Bench/Later true: usage: until EXPECTATION... within SECONDS"}));

// The first run writes values and reads them back, the second finds them gone. Asking for volume
// as an int gives 0 although it was stored as a float of 0.25, and a string that was never stored
// reads as empty. The statics return to the values they have in the Stopwatch class: 0, "start"
// and 1.5.
TEST_F(ScenarioRun, StoreAndStaticsRoundTripAndEachRunStartsAfresh) {
    EXPECT_EQ(
        run("prefs int coins 250\nprefs float volume 0.25\nprefs string name \"Ann \\\"A\\\"\"\n"
            "expect prefs int coins 250\nexpect prefs float volume 0.25\nexpect prefs string name "
            "\"Ann \\\"A\\\"\"\n"
            "expect prefs int volume 0\nexpect prefs string never \"\"\n"
            "static Stopwatch.runs 4\nstatic Stopwatch.title \"set\"\nstatic Stopwatch.rate 2\n"
            "expect static Stopwatch.runs 4\nexpect static Stopwatch.title \"set\"\nexpect static "
            "Stopwatch.rate 2.00001\n"),
        0)
        << output();
    // Only the eight expect lines are counted; the prefs and static lines that set values add
    // nothing.
    EXPECT_EQ(output(), "8 passed, 0 failed\n");
    EXPECT_EQ(run("expect prefs int coins 0\nexpect static Stopwatch.runs 0\nexpect static "
                  "Stopwatch.title \"start\"\n"
                  "expect static Stopwatch.rate 1.5\n"),
              0)
        << output();
}

TEST_F(ScenarioRun, ADataFolderKeepsTheStoreAcrossRuns) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "veltrane-runner-test-keep";
    // A folder left by a test run that broke off could already hold coins 7 and let the second run
    // pass for the wrong reason.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run("prefs int coins 7\n", dir), 0);
    // This is a new runner given the same folder, so the value can only have come from what the
    // first run left there.
    EXPECT_EQ(run("expect prefs int coins 7\n", dir), 0) << output();
    std::filesystem::remove_all(dir);
}

TEST_F(ScenarioRun, LoadRunsTheFirstFrameAndExpectationsSeeTheScene) {
    // Load runs one frame itself, hence frames 1 without any advance. For exists, a missing object
    // is an answer, false, and not a failure. A reference is set by writing the path of its
    // target, a list of them by a quoted JSON list of paths, and the @ targets then follow those
    // references back to the objects.
    EXPECT_EQ(run("load Bench\n"
                  "expect scene Bench\n"
                  "expect field - Stopwatch.frames 1\n"
                  "expect active Bench/Hidden false\n"
                  "expect exists Bench/Hidden true\n"
                  "expect exists Bench/Gone false\n"
                  "expect exists Bench/Shown//Leaf true\n"
                  "expect field Bench Stopwatch.target null\n"
                  "set Bench Stopwatch.target Bench/Shown/Leaf\n"
                  "expect field Bench Stopwatch.target Bench/Shown/Leaf\n"
                  "expect active @Stopwatch.target true\n"
                  "set - Stopwatch.targets \"[\\\"Bench/Hidden\\\", \\\"Bench/Shown\\\"]\"\n"
                  "expect active @Stopwatch.targets[0] false\n"
                  "expect exists @Stopwatch.targets[1]/Leaf true\n"
                  "load 0\n"),
              1);
    // Index 0 of the build list is not a test scene.
    EXPECT_NE(output().find("t.scn:15: load 0: scene \"Splash\" could not be loaded: no such test "
                            "scene\n11 passed, 1 failed"),
              std::string::npos)
        << output();
}

// A frame is a sixtieth of a second of real time. Advance 1 at scale 0.5 gives 60 frames and 0.5 s
// of game time; advance-game 1 then needs 2 s of real time, so 120 more frames, 180 in all, and
// 1.5 s. Advance 0 still runs one frame, giving 181, and frames 9 brings 190.
TEST_F(ScenarioRun, AdvanceCountsRealTimeAndAdvanceGameCountsScaledTime) {
    EXPECT_EQ(run("load Bench\n"
                  "call - Stopwatch.Reset\n"
                  "timescale 0.5\n"
                  "expect timescale 0.5\n"
                  "advance 1\n"
                  "expect field - Stopwatch.frames 60\n"
                  "expect field - Stopwatch.game_seconds 0.5\n"
                  "advance-game 1\n"
                  "expect field - Stopwatch.frames 180\n"
                  "expect field - Stopwatch.game_seconds 1.5\n"
                  "advance 0\n"
                  "expect field - Stopwatch.frames 181\n"
                  "frames 9\n"
                  "expect field - Stopwatch.frames 190\n"
                  "timescale 0\n"
                  "advance-game 0.1\n"),
              1);
    // At time scale 0 the game clock never gets there, so advance-game has to give up; it does so
    // after 600 s of real time.
    EXPECT_NE(
        output().find("t.scn:16: advance-game 0.1: game time moved 0 s in 600 s (time scale 0)"),
        std::string::npos)
        << output();
    EXPECT_NE(output().find("7 passed, 1 failed"), std::string::npos) << output();
}

TEST_F(ScenarioRun, UntilChecksBeforeTheFirstFrameAndAfterEachAndIsNotCounted) {
    // The reset takes away the frame run by load. The first until then holds at once, with no time
    // allowed and no frame run. The second stops on the very frame where the count reaches 30, the
    // last one that 0.5 s allows, so the expect after it still finds 30. That expect is the one
    // pass; an until that holds is not counted.
    EXPECT_EQ(run("load Bench\n"
                  "call - Stopwatch.Reset\n"
                  "until field - Stopwatch.frames 0 within 0\n"
                  "until field - Stopwatch.frames 30 within 0.5\n"
                  "expect field - Stopwatch.frames 30\n"
                  // A target that is not there yet is waited for, not a failure.
                  "until exists Bench/Later true within 0.1\n"),
              1);
    EXPECT_EQ(output(), "t.scn:6: until exists Bench/Later true within 0.1: did not hold within "
                        "0.1 s, found false\n"
                        "1 passed, 1 failed\n");
    // Whether a missing object is active has no answer, so the message says "found nothing" with
    // the reason, where exists would say false. Under until this is waited out up to the limit;
    // under a plain expect it would stop the run.
    EXPECT_EQ(run("load Bench\nuntil active Bench/Later true within 0.05\n"), 1);
    EXPECT_NE(
        output().find("did not hold within 0.05 s, found nothing (\"Bench/Later\" names nothing"),
        std::string::npos)
        << output();
}

// Add takes 2.0 as a whole number, so the count is 5 + 2 = 7. While the component is disabled its
// update is not called and five frames leave the 7 as it is; once it is enabled again a single
// frame makes it 8.
TEST_F(ScenarioRun, CallSetAndEnableActOnComponents) {
    EXPECT_EQ(run("load Bench\n"
                  "call Bench Stopwatch.Rename \"renamed\"\n"
                  "expect field - Stopwatch.label \"renamed\"\n"
                  "call - Stopwatch.Reset\n"
                  "call - Stopwatch.Add 5\n"
                  "call - Stopwatch.Add 2.0\n"
                  "expect field - Stopwatch.frames 7\n"
                  "set - Stopwatch.game_seconds 3\n"
                  "expect field - Stopwatch.game_seconds 3.00004\n"
                  "enable - Stopwatch false\n"
                  "expect enabled Bench Stopwatch false\n"
                  "frames 5\n"
                  "expect field - Stopwatch.frames 7\n"
                  "enable Bench Stopwatch true\n"
                  "frames 1\n"
                  "expect field - Stopwatch.frames 8\n"),
              0)
        << output();
}

TEST_F(ScenarioRun, PrintShowsTheObjectItsChildrenAndFields) {
    EXPECT_EQ(run("load Bench\nprint Bench\n"), 0);
    // The numbers come from the one frame run by load: 1/60 s prints as 0.0166667. Fields follow
    // the order in which Stopwatch::describe lists them, and its static values are left out. Print
    // is no expectation, so both counts stay 0.
    EXPECT_EQ(output(),
              "print \"Bench\": active true (self true), tag \"Untagged\", layer Default\n"
              "  children: [0] \"Hidden\", [1] \"Shown\"\n"
              "  Stopwatch (enabled true)\n"
              "    label = \"sw\"\n"
              "    game_seconds = 0.0166667\n"
              "    frames = 1\n"
              "    target = null\n"
              "    targets = []\n"
              "0 passed, 0 failed\n");
}

TEST_F(ScenarioRun, EachRunStartsWithTheRandomGeneratorSeededAndNoOverridesOrLog) {
    float first = 0;
    {
        // Both leftovers are planted before the run. The count of 0 lines in the message shows
        // that the log was emptied, not merely that the text was not found.
        DeveloperOverrides::mission_template = "left over";
        Log::line("left over");
        EXPECT_EQ(run("expect log \"left over\"\n"), 1);
        EXPECT_NE(output().find("found no such line among 0"), std::string::npos) << output();
        first = Random::value();
    }
    // This extra draw moves the generator on, so the last comparison depends on the second run
    // seeding it again.
    Random::value();
    EXPECT_EQ(run("load MyLevels\nexpect field - Stopwatch.label \"level \"\n"), 0) << output();
    // Each run seeds the generator anew, so what follows a run repeats.
    EXPECT_EQ(Random::value(), first);
}

TEST_F(ScenarioRun, MissionRangeTellsTheLoaderThroughTheDeveloperOverride) {
    // The override has to be set before the scene is loaded, because the builder copies it into
    // the label: "level " followed by "FiringRange".
    EXPECT_EQ(run("mission range\nexpect scene MyLevels\nexpect field - Stopwatch.label \"level "
                  "FiringRange\"\n"),
              0)
        << output();
}

TEST_F(ScenarioRun, MissionSetsTheModeAndOnlyThatModesKeyThenLoadsItsScene) {
    // Each mode stores its level under its own key. Arcade 3 writes level_num_arcade and leaves
    // level_num at 0; campaign 2 then writes level_num and leaves the 3 alone. Brave 1 asks for a
    // scene the test builder does not know, which ends the run after nine passes.
    EXPECT_EQ(run("mission arcade 3\n"
                  "expect static MyLevelSelection.game_mode_number 1\n"
                  "expect prefs int level_num_arcade 3\n"
                  "expect prefs int level_num 0\n"
                  "expect prefs int user 0\n"
                  "expect scene MyLevels\n"
                  "expect field - Stopwatch.frames 1\n"
                  "mission campaign 2\n"
                  "expect static MyLevelSelection.game_mode_number 0\n"
                  "expect prefs int level_num 2\n"
                  "expect prefs int level_num_arcade 3\n"
                  "mission brave 1\n"),
              1);
    EXPECT_EQ(output(), "t.scn:12: mission brave 1: scene \"MyLevelsairport\" could not be loaded: "
                        "no such test scene\n"
                        "9 passed, 1 failed\n");
    // The mode was set before the load was refused; a new run starts in campaign again.
    EXPECT_EQ(run("expect static MyLevelSelection.game_mode_number 0\n"), 0) << output();
}

TEST_F(ScenarioRun, ExpectLogSeesTheRunsDiagnosticLines) {
    EXPECT_EQ(run("load Nowhere\n"), 1);
    EXPECT_EQ(run("expect log \"could not be loaded\"\n"), 1); // a new run forgets the old lines
}

// Adds a command and an expectation to a copy of the standard table and hands that table to the
// runner. The command handler captures clicks by reference, so the counter must outlive the
// runner; it is declared first for that reason to hold.
TEST(ScenarioCommands, LaterWorkPlugsInAnEntry) {
    CommandTable table = CommandTable::standard();
    int clicks = 0;
    table.add("click", [&](ScenarioCall& call) {
        ++clicks;
        // For "click Play" the count is 1, so the command word itself is not included.
        return call.count() == 1 ? CommandResult::done()
                                 : CommandResult::fail("usage: click TARGET");
    });
    table.add_expect("interactable",
                     [](ScenarioCall&) { return ExpectResult::check(false, "false"); });
    // No scene is loaded in this test: the two handlers never look up Play, so the name needs no
    // object behind it.
    std::ostringstream o;
    ScenarioRunner runner(o, table);
    EXPECT_EQ(runner.run_text("click Play\nexpect interactable Play true\n", "p.scn"), 1);
    EXPECT_EQ(clicks, 1);
    // A command that succeeds is not counted as a pass. The second argument of check supplies the
    // text after "found".
    EXPECT_EQ(o.str(),
              "p.scn:2: expected interactable Play true, found false\n0 passed, 1 failed\n");
}

} // namespace
