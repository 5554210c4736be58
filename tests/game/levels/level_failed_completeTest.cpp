/*
 * Drives the consumer of the stored result word by writing that word as another script would and
 * running frames. consumer() builds the component with its screens, write() leaves a word in the
 * preferences, and the following frames let the component take it, set the word back to "null" and
 * show a screen about a second later. The order matters: a word written before consumer() is
 * cleared at creation and never acted on. The checks then read the component's flags, the objects'
 * active state, the time scale and the stored counters.
 */
#include "game/levels/level_failed_complete.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/level_1_failed.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::test {
namespace {

// The consumer with both result screens, the touch layer, a zoom slider running over minus
// the field of view, and the rifle view it hides on a success.
class ResultKeyTest : public MissionFixture {
protected:
    // The base fixture goes first, since the preferences and the scene used here are its work. The
    // coin balance is stored before a consumer exists, so that the coin text has a known number to
    // show.
    void SetUp() override {
        MissionFixture::SetUp();
        Prefs::set_int(keys::coins, 1250);
        gun_view = Runtime::create_object("GunView");
    }

    // Builds a complete consumer in the current scene and overwrites the fixture's pointers, so a
    // test that loops over scenes reads the newest objects. Preferences that should be in place
    // when the component wakes have to be set before this call.
    void consumer() {
        SceneObject* host = Runtime::create_object("Result Key");
        host->set_active(false); // fields first, as a scene file sets them
        reader = host->add_component<level_failed_complete>();
        reader->failed_canvas = ref(make("Failed Canvas"));
        reader->complete_canvas = ref(make("Complete Canvas"));
        SceneObject* touch = make("Touch Canvas");
        touch_canvas = touch->add_component<Canvas>();
        reader->touch_canvas = ref(touch);
        reader->action_Camera = ref(make("Action Camera"));
        reader->top_bar = ref(make("Top Bar"));
        reader->bar_text = ref(make("Coins")->add_component<Text>());
        slider = make("Zoom Slider")->add_component<Slider>();
        // The range goes in before the value because a slider clamps to its range; -12 lies inside
        // -40 to -1 and differs from both ends, so a later move to -40 is visible.
        slider->set_min_value(-40);
        slider->set_max_value(-1);
        slider->set_value(-12);
        reader->slide = ref(slider);
        reader->failed_text = ref(make("Reason")->add_component<Text>());
        host->set_active(true);
    }

    static SceneObject* make(const std::string& name) { return Runtime::create_object(name); }
    static void write(const char* word) { Prefs::set_string(keys::level_failed_complete, word); }
    static std::string key() { return Prefs::get_string(keys::level_failed_complete); }
    bool shown(const Ref<SceneObject>& o) const { return o->active_self(); }

    level_failed_complete* reader = nullptr;
    Canvas* touch_canvas = nullptr;
    Slider* slider = nullptr;
    SceneObject* gun_view = nullptr;
};

// The word is written before the component exists, as if an earlier scene had left it unread.
TEST_F(ResultKeyTest, CreationClearsAWordLeftByTheLastSceneAndHidesItsScreens) {
    write("complete");
    consumer();
    EXPECT_EQ(key(), "null");
    EXPECT_FALSE(shown(reader->failed_canvas));
    EXPECT_FALSE(shown(reader->complete_canvas));
    EXPECT_FALSE(shown(reader->top_bar));
    // consumer() hands over the touch object but not its Canvas, so this equality shows that the
    // component looked the Canvas up itself.
    EXPECT_EQ(reader->touch.get(), touch_canvas);
    // Two seconds is longer than the delay before a result screen, so a leftover word that had
    // been taken would have shown its screen by now.
    advance(2);
    EXPECT_FALSE(reader->temp);
    EXPECT_FALSE(shown(reader->complete_canvas));
    EXPECT_EQ(reader->bar_text->text, "1250");
}

// A word that differs in letter case or length is neither acted on nor cleared. One consumer can
// serve the whole loop because temp stays false throughout.
TEST_F(ResultKeyTest, OnlyTheExactWordsAreTaken) {
    consumer();
    for (const char* word : {"Complete", "completed", "FAILED", "", "fail"}) {
        SCOPED_TRACE(word);
        write(word);
        frames(2);
        EXPECT_FALSE(reader->temp);
        EXPECT_EQ(key(), word);
    }
}

// Both values of the user preference run the same course; they differ in the top bar, which
// appears with the screen for user 1 and stays hidden for user 0.
TEST_F(ResultKeyTest, ASuccessShowsItsScreenASecondLaterWithTheGameNearlyStill) {
    for (int user : {0, 1}) {
        SCOPED_TRACE(user);
        // The previous pass ended with the time scale near zero, which would stretch the
        // one-second delay almost without end, so both the scene and the scale start afresh. The
        // rifle view has to be made again because SetUp's belonged to the replaced scene.
        Runtime::create_scene("Test");
        Time::time_scale = 1;
        gun_view = make("GunView");
        Prefs::set_int(keys::user, user);
        consumer();
        frames(1);
        write("complete");
        frames(1);
        EXPECT_TRUE(reader->temp);
        EXPECT_TRUE(reader->level_comp);
        EXPECT_EQ(key(), "null");
        EXPECT_EQ(slider->value(), -40); // unzoomed, not the full zoom a 0 would clamp to
        EXPECT_FALSE(gun_view->active_self());
        EXPECT_TRUE(touch_canvas->enabled());
        frames(56); // 0.95 s
        EXPECT_FALSE(shown(reader->complete_canvas));
        // With the frame that took the word, 57 frames have run before this line and 63 after it,
        // at 60 per second: 0.95 s and 1.05 s, one on either side of the delay.
        frames(6);
        EXPECT_TRUE(shown(reader->complete_canvas));
        EXPECT_FALSE(shown(reader->failed_canvas));
        EXPECT_FALSE(touch_canvas->enabled());
        EXPECT_EQ(shown(reader->top_bar), user != 0);
        EXPECT_FLOAT_EQ(Time::time_scale, 0.000001f);
        EXPECT_GT(Time::time_scale, 0);
    }
}

TEST_F(ResultKeyTest, AFailureShowsTheWrongPersonScreen) {
    Prefs::set_int(keys::user, 1);
    // The mission played equals the furthest one reached, the case in which a success would raise
    // 4 to 5; the unchanged 4 at the end therefore proves that a failure unlocks nothing.
    Prefs::set_int(keys::level_num, 4);
    Prefs::set_int(keys::level_complete, 4);
    consumer();
    frames(1);
    write("failed");
    frames(1);
    EXPECT_TRUE(reader->temp);
    EXPECT_FALSE(reader->level_comp);
    EXPECT_EQ(key(), "null");
    EXPECT_EQ(reader->failed_text->text, "You Killed Wrong Person");
    EXPECT_EQ(slider->value(), -40);
    EXPECT_TRUE(shown(reader->action_Camera));
    frames(56);
    EXPECT_FALSE(shown(reader->failed_canvas));
    frames(6);
    EXPECT_TRUE(shown(reader->failed_canvas));
    EXPECT_FALSE(shown(reader->complete_canvas));
    // The action camera is still on when the failure is taken and goes off by the time the screen
    // appears.
    EXPECT_FALSE(shown(reader->action_Camera));
    EXPECT_FALSE(touch_canvas->enabled());
    EXPECT_TRUE(shown(reader->top_bar));
    EXPECT_TRUE(gun_view->active_self());
    // Ten times the scale left by a success, so the two endings can be told apart by this value.
    EXPECT_FLOAT_EQ(Time::time_scale, 0.00001f);
    // A failure unlocks nothing and counts no try.
    EXPECT_EQ(Prefs::get_int(keys::level_complete), 4);
    EXPECT_EQ(Prefs::get_int(keys::try_counter), 0);
}

// temp acts as a latch: once a result is taken, later words are not read, so the second word stays
// in the store and the failure's delayed screen still comes.
TEST_F(ResultKeyTest, OnlyTheFirstResultOfASceneIsTaken) {
    consumer();
    frames(1);
    write("failed");
    frames(1);
    write("complete"); // a second writer, after the first result was taken
    frames(3);
    EXPECT_FALSE(reader->level_comp);
    EXPECT_EQ(key(), "complete"); // left for the next gameplay scene to clear
    frames(65);                   // counted in frames: the screens leave the game nearly still
    EXPECT_TRUE(shown(reader->failed_canvas));
    EXPECT_FALSE(shown(reader->complete_canvas));
}

// A success adds one to the stored count while the result is at most five. A stored 4 becomes 5; a
// stored 5 would become 6, so it returns to 0 and the touch layer goes off at once. A negative
// count is taken as zero first, so -3 becomes 1.
TEST_F(ResultKeyTest, ASuccessCountsATryAndCutsTheTouchLayerAfterFive) {
    struct Row {
        int stored, stored_after;
        // True when the touch layer is off in the frame that takes the word, rather than a second
        // later together with the screen.
        bool cut_at_once;
    };
    const Row rows[] = {{0, 1, false}, {4, 5, false}, {5, 0, true}, {9, 0, true}, {-3, 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        Runtime::create_scene("Test");
        Time::time_scale = 1;
        Prefs::set_int(keys::try_counter, r.stored);
        consumer();
        frames(1);
        write("complete");
        frames(1);
        EXPECT_EQ(Prefs::get_int(keys::try_counter), r.stored_after);
        EXPECT_EQ(touch_canvas->enabled(), !r.cut_at_once);
    }
}

// The mission after the one played becomes the furthest reached, unless a later one already is:
// mission 3 turns 1 or 3 into 4 but leaves 7. Mission 21 is the last that unlocks anything, so
// 22/22 and 30/25 stay as they are.
TEST_F(ResultKeyTest, ASuccessUnlocksTheNextMissionOnlyUpToTheTwentySecond) {
    struct Row {
        int level, reached, reached_after;
    };
    const Row rows[] = {{3, 3, 4}, {3, 1, 4}, {3, 7, 7}, {21, 21, 22}, {22, 22, 22}, {30, 25, 25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + "/" + std::to_string(r.reached));
        Runtime::create_scene("Test");
        Time::time_scale = 1;
        Prefs::set_int(keys::level_num, r.level);
        Prefs::set_int(keys::level_complete, r.reached);
        consumer();
        frames(1);
        write("complete");
        frames(1);
        EXPECT_EQ(Prefs::get_int(keys::level_complete), r.reached_after);
    }
}

// Nothing calls write() here: the watcher notices the destroyed objects and stores the word, and
// the consumer picks it up through the preferences alone.
TEST_F(ResultKeyTest, AWatcherOfTheSceneDecidesThroughTheConsumer) {
    consumer();
    SceneObject* red = make("Red");
    SceneObject* green = make("Green");
    auto* watcher = make("Watcher")->add_component<level_1_failed>();
    watcher->civil_red = ref(red);
    watcher->civil_green = ref(green);
    watcher->civil_blue = ref(make("Blue"));
    frames(2);
    // One shot through both: the red one is tested first.
    Runtime::destroy(red);
    Runtime::destroy(green);
    // Two frames allow for either update order, since the watcher may run after the consumer
    // within a frame and its word is then read in the next one.
    frames(2);
    EXPECT_TRUE(reader->level_comp);
    EXPECT_EQ(key(), "null");
    frames(65);
    EXPECT_TRUE(shown(reader->complete_canvas));
}

} // namespace
} // namespace veltrane::test
