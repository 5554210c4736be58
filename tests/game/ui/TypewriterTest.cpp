/*
 * Tests the routine that empties a Text and types its wording back in, one step per wait. Each
 * test puts the full string in the Text first, starts the routine on a component of the same
 * object, and counts frames as long as one wait. The expected tick numbers therefore fix which
 * pieces of text and mark-up cost a wait.
 */
#include "game/ui/Typewriter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class TypewriterTest : public RuntimeFixture {
protected:
    Text* text(const std::string& s) {
        SceneObject* o = Runtime::create_object("Line");
        auto* t = o->add_component<Text>();
        t->text = s;
        return t;
    }
    // Frames of 0.025 s of game time each, one per character wait.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::frame(0.025f);
    }
};

TEST_F(TypewriterTest, PlainTextOneCharacterPerWait) {
    Text* t = text("Go!");
    auto* owner = t->object().add_component<Quiet>();
    // Starting the routine runs it up to its first wait, so the first letter is there before a
    // tick. A text of n plain characters is complete after n - 1 ticks.
    owner->start_routine("typewriter_Effect_short_desp", typewriter(ref(t), 0.025f));
    EXPECT_EQ(t->text, "G");
    ticks(1);
    EXPECT_EQ(t->text, "Go");
    ticks(2);
    EXPECT_EQ(t->text, "Go!");
}

TEST_F(TypewriterTest, ColouredRunsAreTypedLetterByLetterInTheirColour) {
    Text* t = text("A <color=#FF0000>ab</color>!");
    auto* owner = t->object().add_component<Quiet>();
    owner->start_routine("typewriter", typewriter(ref(t), 0.025f));
    ticks(20);
    EXPECT_EQ(t->text, "A <color=#FF0000>a</color><color=#FF0000>b</color>!");
}

TEST_F(TypewriterTest, AStrayAngleIsDroppedAndTakesAWait) {
    Text* t = text("x<y");
    auto* owner = t->object().add_component<Quiet>();
    owner->start_routine("typewriter", typewriter(ref(t), 0.025f));
    // The first tick is spent on the '<' and shows nothing new; the second types the y.
    ticks(1);
    EXPECT_EQ(t->text, "x");
    ticks(1);
    EXPECT_EQ(t->text, "xy");
}

// Broken mark-up is typed, never refused; each case gives the final text and the wait after
// which it is reached.
TEST_F(TypewriterTest, BrokenMarkUpIsTypedAsFarAsItGoes) {
    struct Case {
        const char* full;
        const char* shown;
        int ticks_to_final;
    };
    // Plain typing explains the longer counts: "a<color=#00FF0" has 14 characters, the first
    // appears at once, and 13 ticks bring the rest.
    const Case cases[] = {
        {"", "", 0},
        {"ab<", "ab", 1},                         // a closing "<" is dropped
        {"a<co", "a<co", 3},                      // too short for a colour: typed as it stands
        {"a<color=#00FF0", "a<color=#00FF0", 13}, // one colour character short
        {"x<color=#00FF00>yz", "xz", 2},          // no closing tag: the run's first letter is lost
    };
    for (const Case& c : cases) {
        Text* t = text(c.full);
        auto* owner = t->object().add_component<Quiet>();
        owner->start_routine("typewriter", typewriter(ref(t), 0.025f));
        int waited = 0;
        // The limit of 40 ends the loop when the expected text is not reached, and the tick
        // comparison below then fails.
        while (t->text != c.shown && waited < 40) {
            ticks(1);
            ++waited;
        }
        EXPECT_EQ(waited, c.ticks_to_final) << '"' << c.full << '"';
        // The loop stops at the first match, which for "ab<" comes before the '<' has been
        // handled. The extra ticks show that nothing is added afterwards.
        ticks(5);
        EXPECT_EQ(t->text, c.shown) << '"' << c.full << '"';
    }
}

TEST_F(TypewriterTest, AColouredWordIsRedLetterByLetterAfterThePlainStart) {
    Text* t = text("Kill <color=#FF0000>target</color> while running");
    auto* owner = t->object().add_component<Quiet>();
    owner->start_routine("typewriter", typewriter(ref(t), 0.025f));
    // "Kill " takes ticks 0 to 4, so the red t arrives at tick 5 and the sixth letter of "target"
    // at tick 10.
    ticks(5);
    EXPECT_EQ(t->text, "Kill <color=#FF0000>t</color>");
    ticks(5);
    EXPECT_EQ(t->visible_text(), "Kill target");
    ticks(1);
    EXPECT_EQ(t->visible_text(), "Kill target") << "one wait more after the run";
    // " while running" has 14 characters, one per tick, so the whole text stands at tick 25.
    ticks(14);
    std::string red;
    for (char ch : std::string("target"))
        red += std::string("<color=#FF0000>") + ch + "</color>";
    EXPECT_EQ(t->text, "Kill " + red + " while running");
}

} // namespace
} // namespace veltrane::test
