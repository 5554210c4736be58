/*
 * Checks that a third finger, not a second, turns on the frame rate text, and that the text then
 * reads the simulated rate.
 */
#include "game/weapon/FPS_Touch.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace veltrane::test {

class FPS_TouchTest : public RuntimeFixture {};

TEST_F(FPS_TouchTest, ThreeFingersShowTheFrameRateWhichReadsTheFramesPerSecond) {
    // Input is shared state, so it is cleared before and after the test; a finger left down would
    // count toward the gesture.
    Input::reset();
    SceneObject* o = Runtime::create_object("Frame Rate");
    Text* text = o->add_component<Text>();
    text->set_enabled(false);
    o->add_component<FPS_Touch>()->fps_text = ref(text);
    frames(1);
    for (int id = 0; id < 2; ++id)
        Input::queue_pointer_down(id, {100.0f + 50 * id, 100});
    frames(1);
    EXPECT_FALSE(text->enabled()) << "two fingers are not the gesture";
    Input::queue_pointer_down(2, {300, 100});
    frames(1);
    EXPECT_TRUE(text->enabled());
    for (int id = 0; id < 3; ++id)
        Input::queue_pointer_up(id, {100, 100});
    frames(40);
    EXPECT_EQ(text->text, "60 FPS");
    Input::reset();
}

} // namespace veltrane::test
