// The runner's commands that act as a player and a device do, on a small interface:
//
//   Board (Switchboard)              what the bindings, keys, touches and focus did
//   UI (Canvas)
//     Play     button → Press          Covered  button → Press, under Cover (an image)
//     Locked   button → Press, not interactable
//     Hidden   button → Press, inactive
//     Volume   slider → Volume
//     Look     pointer area, down → touched (the look controls) and Down, up → Up
//       Fire   button → Shoot (the look controls) and Shot, over a corner of Look
//   Loose                            not under a canvas
//
// The look controller itself is not part of these tests: its bindings are added by name only,
// so they find their element and skip their call.
#include "app/headless/ScenarioRunner.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "tests/app/headless/Switchboard.h"
#include "tests/support/Probe.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace veltrane;
using namespace veltrane::test;

namespace {

// An element at (x, y) from the canvas's lower-left corner, w × h, with more components.
std::string element(const char* name, int x, int y, int w, int h, const std::string& components,
                    const std::string& extra = "") {
    // Leaves the object's closing brace to the caller, so that "children" can still be added, as
    // for Look. Anchors and pivot at 0 make the position the lower-left corner within the parent.
    // Text in extra follows the name directly and must begin with a comma.
    return std::string("{\"name\": \"") + name + "\"" + extra + ", \"components\": [" +
           "{\"type\": \"RectLayout\", \"anchor_min\": [0, 0], \"anchor_max\": [0, 0], \"pivot\": "
           "[0, 0], " +
           "\"anchored_position\": [" + std::to_string(x) + ", " + std::to_string(y) +
           "], \"size_delta\": [" + std::to_string(w) + ", " + std::to_string(h) + "]}, " +
           components + "]";
}

// A binding to a method of the Switchboard on Board, which notes the call in the journal.
std::string binding(const char* op) {
    return std::string("{\"target\": \"Board\", \"type\": \"Switchboard\", \"op\": \"") + op +
           "\"}";
}

// Text in more follows the on_click array inside the Button, so it begins with a comma.
std::string button(const char* op, const char* more = "") {
    return std::string("{\"type\": \"Image\"}, {\"type\": \"Button\", \"on_click\": [") +
           binding(op) + "]" + more + "}";
}

// Later siblings lie on top, so Cover, which comes after Covered with the same rectangle, takes
// its taps. Fire is placed from Look's corner: 600 + 280 and 300 + 200 put it at (880, 500), with
// its centre at (930, 540). Look's own centre, (800, 450), stays free of it.
std::string interface_scene() {
    return "{\"objects\": [{\"name\": \"Board\", \"components\": [{\"type\": \"Switchboard\"}]},"
           "{\"name\": \"UI\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [" +
           element("Play", 100, 100, 200, 80, button("Press")) + "}," +
           element("Covered", 400, 100, 200, 80, button("Press")) + "}," +
           element("Cover", 400, 100, 200, 80, "{\"type\": \"Image\"}") + "}," +
           element("Locked", 700, 100, 200, 80, button("Press", ", \"interactable\": false")) +
           "}," + element("Hidden", 1000, 100, 200, 80, button("Press"), ", \"active\": false") +
           "}," +
           element("Volume", 100, 300, 300, 40,
                   "{\"type\": \"Image\"}, {\"type\": \"Slider\", \"on_value_changed\": [" +
                       binding("Volume") + "]}") +
           "}," +
           element("Look", 600, 300, 400, 300,
                   "{\"type\": \"PointerEvents\", \"on_pointer_down\": [" + binding("Down") +
                       "], \"on_pointer_up\": [" + binding("Up") + "]}") +
           ", \"children\": [" + element("Fire", 280, 200, 100, 80, button("Shot")) + "}]}" +
           "]}, {\"name\": \"Loose\"}]}";
}

// The look controls' own bindings, put first as the game's scenes have them.
void bind_look_controls(Scene& scene) {
    // The runner finds the look area and the fire button by these binding names, not by object
    // names. Without this one, drag would stop with "no look area".
    auto* look = scene.find_path("UI/Look")->get_component<PointerEvents>();
    look->on_pointer_down.insert(
        look->on_pointer_down.begin(),
        Binding{ref(scene.find_path("Board")), "FPSInputControllerMobile", "touched", {}});
    // The same for the fire command, which looks for the button bound to Shoot.
    auto* fire = scene.find_path("UI/Look/Fire")->get_component<Button>();
    fire->on_click.insert(
        fire->on_click.begin(),
        Binding{ref(scene.find_path("Board")), "FPSInputControllerMobile", "Shoot", {}});
}

class InterfaceCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the whole process and may still hold lines from an earlier
        // test.
        journal().clear();
        // Stands in for scene files: a load command in a scenario ends up here with the scene's
        // name. Returning false with error set makes the load fail.
        Runtime::set_scene_builder([](std::string_view name, Scene& scene, std::string& error) {
            if (name == "Interface") {
                if (!read_scene_json(interface_scene(), "Interface.json", scene, error))
                    return false;
                bind_look_controls(scene);
                return true;
            }
            // Only the board, without a canvas, look area or fire button, for commands that need
            // no interface or must fail for want of one.
            if (name == "Bare") {
                scene.add_root(std::make_unique<SceneObject>("Board"))
                    ->add_component<Switchboard>();
                return true;
            }
            error = "no such test scene";
            return false;
        });
    }
    void TearDown() override { Runtime::set_scene_builder(nullptr); }

    // Plays a scenario with a new runner and returns its status: 0 when everything held, 1 when an
    // expectation failed or a command could not be carried out. Output and journal are emptied
    // first, so a test that runs twice sees only the last run. "t.scn" is the file name in the
    // messages, with lines counted from 1.
    int run(const std::string& text) {
        out.str("");
        journal().clear();
        ScenarioRunner runner(out);
        return runner.run_text(text, "t.scn");
    }
    // What reached the board, without the frames in which a touch was only held.
    std::vector<std::string> events() const {
        // Journal lines have the form "frame: event", so the tests check the frame as well as the
        // order.
        std::vector<std::string> e;
        for (const std::string& line : journal())
            if (line.find("touch held") == std::string::npos) e.push_back(line);
        return e;
    }

    std::ostringstream out;
};

using Lines = std::vector<std::string>;

TEST_F(InterfaceCommands, TheSceneLoads) {
    // If this fails, the fault is in the scene text above and not in the commands under test.
    ASSERT_EQ(run("load Interface\nexpect active UI/Look/Fire true\n"), 0) << out.str();
}

struct ClickCase {
    const char* target;
    // Also decides whether a Press line is expected in the journal.
    int presses;
    // The element's corner plus half its size: Play at (100, 100), 200 by 80, gives "200 140".
    const char* centre;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.target;
}

class ClickOn : public InterfaceCommands, public ::testing::WithParamInterface<ClickCase> {};

// Frame 1 is the load's; the click's is frame 2, so its binding runs in that one frame.
TEST_P(ClickOn, TapsWhateverIsTopmostAtTheElementsCentre) {
    // The dash names no object; the field is looked up on the scene's Switchboard.
    EXPECT_EQ(run(std::string("load Interface\nclick UI/") + GetParam().target +
                  "\nexpect field - Switchboard.presses " + std::to_string(GetParam().presses) +
                  "\n"),
              0)
        << out.str();
    // A tap goes down and up within its frame, so its touch is seen only as lifted.
    Lines seen{std::string("2: touch ended at ") + GetParam().centre};
    // The binding runs before the board notes the lifted touch, so Press comes first.
    if (GetParam().presses) seen.insert(seen.begin(), "2: Press");
    EXPECT_EQ(events(), seen);
}

// Each of the last three taps still reaches the board as a touch; only the press is missing,
// because the button is covered, not interactable or inactive.
INSTANTIATE_TEST_SUITE_P(Cases, ClickOn,
                         ::testing::Values(ClickCase{"Play", 1, "200 140"},
                                           ClickCase{"Covered", 0, "500 140"},
                                           ClickCase{"Locked", 0, "800 140"},
                                           ClickCase{"Hidden", 0, "1100 140"}));

// The load is frame 1 and the first click frame 2; "frames 2" plays 3 and 4, so the second click
// falls in frame 5.
TEST_F(InterfaceCommands, ClickingAButtonTwiceRunsItsBindingInEachOfTwoFrames) {
    EXPECT_EQ(run("load Interface\nclick UI/Play\nframes 2\nclick UI/Play\n"), 0) << out.str();
    EXPECT_EQ(events(), (Lines{"2: Press", "2: touch ended at 200 140", "5: Press",
                               "5: touch ended at 200 140"}));
}

// The last expectation is wrong on purpose, to show the message and the status 1. Only expect
// lines count, so set is not among the 4 passed.
TEST_F(InterfaceCommands, InteractableReadsAnySelectable) {
    EXPECT_EQ(run("load Interface\n"
                  "expect interactable UI/Play true\n"
                  "expect interactable UI/Locked false\n"
                  "expect interactable UI/Volume true\n"
                  "set UI/Volume Slider.interactable false\n"
                  "expect interactable UI/Volume false\n"
                  "expect interactable UI/Locked true\n"),
              1);
    EXPECT_EQ(out.str(),
              "t.scn:7: expected interactable UI/Locked true, found false\n4 passed, 1 failed\n");
}

// Unlike click, pointer goes straight to the named element without asking what is topmost. Covered
// has a Button but no pointer bindings, so a pointer down alone gives no press and no journal
// line. No touch is noted for these commands either.
TEST_F(InterfaceCommands, PointerDownAndUpReachTheElementWhateverLiesOnIt) {
    // The fire button covers a corner of the look area, not its centre; Cover covers Covered.
    EXPECT_EQ(
        run("load Interface\npointer down UI/Look\npointer up UI/Look\npointer down UI/Covered\n"
            "expect field - Switchboard.downs 1\nexpect field - Switchboard.ups 1\n"
            "expect field - Switchboard.presses 0\n"),
        0)
        << out.str();
    EXPECT_EQ(events(), (Lines{"2: Down", "3: Up"}));
}

// The value 7 is limited to the slider's top, 1. A slider that is not interactable ignores the
// command, but the run goes on: the value stays 1 and no third Volume line appears.
TEST_F(InterfaceCommands, SliderMovesAsADragWouldAndItsBindingsSeeTheValue) {
    EXPECT_EQ(run("load Interface\n"
                  "slider UI/Volume 0.25\n"
                  "expect field UI/Volume Slider.value 0.25\n"
                  "expect field - Switchboard.volume 0.25\n"
                  "slider - 7\n"
                  "expect field UI/Volume Slider.value 1\n"
                  "set UI/Volume Slider.interactable false\n"
                  "slider UI/Volume 0.5\n"
                  "expect field UI/Volume Slider.value 1\n"),
              0)
        << out.str();
    EXPECT_EQ(events(), (Lines{"2: Volume 0.25", "3: Volume 1"}));
}

TEST_F(InterfaceCommands, DragPressesAtTheLookAreasCentreMovesInEqualStepsAndLiftsInTheNextFrame) {
    // Four steps of 40 / 4 and -20 / 4 give moves of (10, -5) in frames 3 to 6, after the press in
    // frame 2. The lift has frame 7 to itself, at (800 + 40, 450 - 20), which is 840 430.
    EXPECT_EQ(run("load Interface\ndrag 40 -20 4\nexpect field - Switchboard.downs 1\nexpect field "
                  "- Switchboard.ups 1\n"),
              0)
        << out.str();
    // The look area spans (600, 300) to (1000, 600).
    EXPECT_EQ(events(), (Lines{"2: Down", "2: touch began at 800 450", "3: touch moved 10 -5",
                               "4: touch moved 10 -5", "5: touch moved 10 -5",
                               "6: touch moved 10 -5", "7: Up", "7: touch ended at 840 430"}));
}

TEST_F(InterfaceCommands, DragTakesTenFramesOfMovesUnlessTold) {
    // Ten moves of (10 / 10, 5 / 10) fill frames 3 to 12, so the lift comes in frame 13 at (810,
    // 455). The extra frame after it must add nothing.
    EXPECT_EQ(run("load Interface\ndrag 10 5\nframes 1\n"), 0) << out.str();
    Lines moves;
    // Cuts off the frame number, which differs from move to move, so the ten lines can be compared
    // with ten equal copies.
    for (const std::string& e : events())
        if (e.find("moved") != std::string::npos) moves.push_back(e.substr(e.find(':')));
    // Round brackets pick the constructor that makes ten copies of the text.
    EXPECT_EQ(moves, Lines(10, ": touch moved 1 0.5"));
    EXPECT_EQ(events().back(), "13: touch ended at 810 455");
}

TEST_F(InterfaceCommands, FireTapsTheFireButtonAndWhenItIsHiddenTheTapFallsThrough) {
    // The button takes the first tap for itself, so the look area below sees no Down. After
    // HideTarget the second tap lands at the same place, (930, 540), and goes to the look area,
    // down and up in one frame. The set and call between them take no frame, so the taps are in
    // frames 2 and 3.
    EXPECT_EQ(run("load Interface\n"
                  "fire\n"
                  "expect field - Switchboard.shots 1\n"
                  "expect field - Switchboard.downs 0\n"
                  "set - Switchboard.target UI/Look/Fire\n"
                  "call - Switchboard.HideTarget\n"
                  "fire\n"
                  "expect field - Switchboard.shots 1\n"),
              0)
        << out.str();
    // The hidden button's place belongs to the look area below it.
    EXPECT_EQ(events(), (Lines{"2: Shot", "2: touch ended at 930 540", "3: Down", "3: Up",
                               "3: touch ended at 930 540"}));
}

TEST_F(InterfaceCommands, KeysGoDownAndUpInTheFrameOfTheirCommand) {
    // Key names are matched without regard to case: BACK releases the key that back pressed. Each
    // key command plays one frame, and "frames 1" adds the fifth, so escape goes down in frame 6.
    EXPECT_EQ(
        run("load Bare\nkey back down\nkey BACK up\nkey F5 down\nframes 1\nkey escape down\n"), 0)
        << out.str();
    EXPECT_EQ(events(), (Lines{"2: key back down", "3: key back up", "4: key F5 down",
                               "6: key escape down"}));
}

TEST_F(InterfaceCommands, FocusChangesReachComponentsOnceEach) {
    // The second "focus lost" still plays frame 3 but changes nothing, so nobody is told, and the
    // gain arrives in frame 4.
    EXPECT_EQ(run("load Bare\nfocus lost\nfocus lost\nfocus gained\n"), 0) << out.str();
    EXPECT_EQ(events(), (Lines{"2: focus lost", "4: focus gained"}));
}

TEST_F(InterfaceCommands, EachRunStartsWithNothingHeldAndFocus) {
    // Ends with a key held and focus lost, the state that must not carry over into the next run.
    EXPECT_EQ(run("load Bare\nkey back down\nfocus lost\n"), 0) << out.str();
    // Had the key stayed held or focus stayed lost, these would be changes.
    EXPECT_EQ(run("load Bare\nkey back up\nfocus gained\n"), 0) << out.str();
    // Releasing a key that is not held, or gaining focus already held, is no change and leaves no
    // journal line.
    EXPECT_EQ(events(), Lines{});
}

// Interstitials show only where a package has adverts to show.
struct WithPlaceholderAdverts {
    // The mode is one setting for the whole process, so it is held by an object whose destructor
    // puts it back to Offline however the test ends.
    WithPlaceholderAdverts() { Ads::set_mode(AdMode::Placeholders); }
    ~WithPlaceholderAdverts() { Ads::set_mode(AdMode::Offline); }
};

TEST_F(InterfaceCommands, AdsRewardPaysTheVideoAndAdsDeclineClosesItForNothing) {
    const WithPlaceholderAdverts placeholders;
    EXPECT_EQ(run("load Bare\n"
                  "call - Switchboard.OfferVideo\n"
                  "ads reward\n"
                  "expect field - Switchboard.rewards 1\n"
                  "call - Switchboard.OfferVideo\n"
                  "ads decline\n"
                  "expect field - Switchboard.rewards 1\n"
                  "call - Switchboard.OfferInterstitial\n"
                  "ads decline\n"
                  "ads decline\n"),
              1);
    EXPECT_EQ(out.str(), "t.scn:10: ads decline: no advert is showing\n2 passed, 1 failed\n");
    // The offers play no frame of their own, so the two closings fall in frames 2 and 3. The
    // interstitial leaves no line on the board.
    EXPECT_EQ(events(), (Lines{"2: video paid", "3: video unpaid"}));
}

TEST_F(InterfaceCommands, AnalyticsExpectationsCountTheEventsWithTheirValue) {
    // Without a count, one matching event or more is enough, so "level 4" passes with two sent.
    // With a count the number must be exact: "level 4 2" passes and "level 4 1" fails.
    EXPECT_EQ(run("load Bare\n"
                  "call - Switchboard.Send 4\n"
                  "call - Switchboard.Send 4\n"
                  "call - Switchboard.Send 5\n"
                  "expect analytics \"level_complete\" level 4\n"
                  "expect analytics \"level_complete\" level 4 2\n"
                  "expect analytics \"level_complete\" level 5 1\n"
                  "expect no-analytics \"level_failed\"\n"
                  "expect analytics \"level_complete\" level 4 1\n"
                  "expect analytics \"level_complete\" level 6\n"
                  "expect analytics \"level_failed\" level 4\n"
                  "expect no-analytics \"level_complete\"\n"),
              1);
    // A failed expectation does not stop the run, so all four failures are listed. Where the event
    // was sent with other values, the message adds them with their counts.
    EXPECT_EQ(
        out.str(),
        "t.scn:9: expected analytics \"level_complete\" level 4 1, found 2 times\n"
        "t.scn:10: expected analytics \"level_complete\" level 6, found 0 times (sent as level 4 "
        "(2 "
        "times), level 5 (1 time))\n"
        "t.scn:11: expected analytics \"level_failed\" level 4, found 0 times\n"
        "t.scn:12: expected no-analytics \"level_complete\", found 3 times (sent as level 4 (2 "
        "times), level 5 (1 time))\n"
        "4 passed, 4 failed\n");
    // A new run starts with an empty record, so the events of the run before are not counted.
    EXPECT_EQ(run("expect no-analytics \"level_complete\"\n"), 0) << out.str();
}

TEST_F(InterfaceCommands, AdsExpectationsCountTheGamesAdvertisingCalls) {
    // The counts work as for analytics: no number means at least once, a number means exactly that
    // many. The calls are recorded even though no placeholder adverts are switched on here.
    EXPECT_EQ(run("load Bare\n"
                  "expect ads Comp_ad 0\n"
                  "call - Switchboard.CallAds \"Comp_ad\"\n"
                  "call - Switchboard.CallAds \"show_banner\"\n"
                  "call - Switchboard.CallAds \"Comp_ad\"\n"
                  "expect ads Comp_ad\n"
                  "expect ads Comp_ad 2\n"
                  "expect ads Comp_ad 1\n"
                  "expect ads hide_banner\n"),
              1);
    EXPECT_EQ(
        out.str(),
        "t.scn:8: expected ads Comp_ad 1, found 2 times\n"
        "t.scn:9: expected ads hide_banner, found 0 times (the calls made: Comp_ad (2 times), "
        "show_banner (1 time))\n"
        "3 passed, 2 failed\n");
    // The calls are counted afresh for each run, as the analytics events are.
    EXPECT_EQ(run("expect ads Comp_ad 0\n"), 0) << out.str();
}

struct StopCase {
    // The command under test, run in the Interface scene unless it starts with "[Bare] ".
    const char* text;
    const char* line; // the failure after "t.scn:3: "
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.text;
}

class InputCommandThatCannotBeCarriedOut : public InterfaceCommands,
                                           public ::testing::WithParamInterface<StopCase> {};

TEST_P(InputCommandThatCannotBeCarriedOut, StopsTheRunWithItsReason) {
    // A find result of 0 means that the text starts with the mark; the mark anywhere else would
    // not count.
    const std::string scene =
        std::string(GetParam().text).find("[Bare]") == 0 ? "Bare" : "Interface";
    std::string text = GetParam().text;
    // Drops the 7 characters of "[Bare] ", space included, since the mark is not part of the
    // command.
    if (scene == "Bare") text = text.substr(7);
    EXPECT_EQ(run("load " + scene + "\nexpect scene " + scene + "\n" + text + "\nexpect scene " +
                  scene + "\n"),
              1);
    EXPECT_EQ(out.str(), "t.scn:3: " + text + ": " + GetParam().line + "\n1 passed, 1 failed\n");
}

// The cases cover a wrong number of arguments, words and numbers out of range, targets that are
// missing or of the wrong kind, and adverts that are not showing. An expect line that cannot be
// understood stops the run too, unlike one that is merely not met.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputCommandThatCannotBeCarriedOut,
    ::testing::Values(
        StopCase{"click Loose", "\"Loose\" is not under a canvas"},
        StopCase{"click UI/Nope", "\"UI/Nope\" names nothing: no child \"Nope\" under \"UI\""},
        StopCase{"click", "usage: click TARGET"},
        StopCase{"pointer sideways UI/Look", "expected down or up, found sideways"},
        StopCase{"pointer down Loose", "\"Loose\" is not under a canvas"},
        StopCase{"slider UI/Play 0.5", "\"UI/Play\" has no Slider"},
        StopCase{"slider UI/Volume loud", "expected a number, found loud"},
        StopCase{"drag 10", "usage: drag DX DY [FRAMES]"},
        StopCase{"drag 1 1 0", "a drag takes 1 to 100000 frames"},
        StopCase{
            "[Bare] drag 10 0",
            "no look area in scene \"Bare\": nothing is bound to FPSInputControllerMobile.touched"},
        StopCase{
            "[Bare] fire",
            "no fire button in scene \"Bare\": nothing is bound to FPSInputControllerMobile.Shoot"},
        StopCase{"fire now", "usage: fire"},
        StopCase{"key jump down", "unknown key \"jump\" (the keys are escape, back, space, shift, "
                                  "enter, F5, F11, up, down, left, "
                                  "right, tab, a to z, or any other by its quoted name)"},
        StopCase{"key back sideways", "expected down or up, found sideways"},
        StopCase{"focus away", "expected lost or gained, found away"},
        StopCase{"ads reward", "no rewarded video is showing"},
        StopCase{"[Bare] ads decline", "no advert is showing"},
        StopCase{"ads skip", "expected reward or decline, found skip"},
        StopCase{"expect interactable Board true",
                 "\"Board\" has no button, slider or other selectable"},
        StopCase{"expect interactable UI/Play yes", "expected true or false, found yes"},
        StopCase{"expect analytics \"level_complete\" level many",
                 "expected a whole number, found many"},
        StopCase{"expect ads Comp_ad -1", "a count is a whole number of 0 or more, not -1"}));

TEST_F(InterfaceCommands, AdsRewardWhileAnotherAdvertShowsSaysWhichShows) {
    const WithPlaceholderAdverts placeholders;
    // The failed command counts as the 1 failed, and with no expectation before it nothing has
    // passed. The message names the advert that is in fact open.
    EXPECT_EQ(run("load Bare\ncall - Switchboard.OfferInterstitial\nads reward\n"), 1);
    EXPECT_EQ(out.str(),
              "t.scn:3: ads reward: no rewarded video is showing (an interstitial is showing)\n"
              "0 passed, 1 failed\n");
}

} // namespace
