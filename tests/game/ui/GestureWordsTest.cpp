/*
 * Checks the rewording of touch hints for a mouse, first as a plain string function and then as a
 * component beside a Text. The component test changes the pointer setting and the text in turn and
 * runs a frame after each change, since the rewording is expected by the next frame. The pointer
 * setting is shared through Input, so the fixture puts it back.
 */
#include "game/ui/GestureWords.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

TEST(GestureWordsText, TapBecomesClickOnlyAsAWholeWord) {
    struct Row {
        const char* touch;
        const char* mouse;
    };
    const Row rows[] = {
        {"TAP ANYWHERE TO CONTINUE", "CLICK ANYWHERE TO CONTINUE"},
        {"Tap FIRE to take the shot", "Click FIRE to take the shot"},
        {"Hold and tap twice", "Hold and click twice"},
        {"Tape, taps and TAPESTRY stay", "Tape, taps and TAPESTRY stay"},
        {"", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GestureWords::for_mouse(r.touch), r.mouse) << r.touch;
}

class GestureWordsTest : public RuntimeFixture {
protected:
    void TearDown() override {
        Input::set_mouse_pointer(false);
        RuntimeFixture::TearDown();
    }
};

TEST_F(GestureWordsTest, TheTextFollowsThePointerAndTakesNewWording) {
    SceneObject* o = Runtime::create_object("Hint");
    Text* text = o->add_component<Text>();
    text->text = "Tap FIRE to take the shot";
    o->add_component<GestureWords>();
    frames(1);
    EXPECT_EQ(text->text, "Tap FIRE to take the shot") << "touch by default";
    Input::set_mouse_pointer(true);
    frames(1);
    EXPECT_EQ(text->text, "Click FIRE to take the shot");
    // New wording replaces what the component remembers: switching back to touch must give "Tap
    // YES", not the earlier FIRE line.
    text->text = "Tap YES"; // rewritten by the screen
    frames(1);
    EXPECT_EQ(text->text, "Click YES");
    Input::set_mouse_pointer(false);
    frames(1);
    EXPECT_EQ(text->text, "Tap YES");
}

} // namespace
} // namespace veltrane::test
