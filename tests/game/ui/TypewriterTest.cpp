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
    owner->start_routine("typewriter_Effect_short_desp", typewriter(t, 0.025f));
    EXPECT_EQ(t->text, "G");
    ticks(1);
    EXPECT_EQ(t->text, "Go");
    ticks(2);
    EXPECT_EQ(t->text, "Go!");
}

TEST_F(TypewriterTest, ColouredRunsAreTypedLetterByLetterInTheirColour) {
    Text* t = text("A <color=#FF0000>ab</color>!");
    auto* owner = t->object().add_component<Quiet>();
    owner->start_routine("typewriter", typewriter(t, 0.025f));
    ticks(20);
    EXPECT_EQ(t->text, "A <color=#FF0000>a</color><color=#FF0000>b</color>!");
}

TEST_F(TypewriterTest, AStrayAngleIsDroppedAndTakesAWait) {
    Text* t = text("x<y");
    auto* owner = t->object().add_component<Quiet>();
    owner->start_routine("typewriter", typewriter(t, 0.025f));
    ticks(1);
    EXPECT_EQ(t->text, "x");
    ticks(1);
    EXPECT_EQ(t->text, "xy");
}

} // namespace
} // namespace veltrane::test
