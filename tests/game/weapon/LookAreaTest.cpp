// The look area of the sniper position: only a touch that went down on it turns the view.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputControllerMobile.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// A full-screen look area under a zoom slider and a fire button, as the controller panel lays
// them out, wired to the rig's input bridge and look controller.
class LookAreaTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* rig = Runtime::create_object("player");
        look = rig->add_component<FPSController>();
        input = rig->add_component<FPSInputControllerMobile>();
        panel = canvas("Controller Panel");
        SceneObject* area = element(panel, "Look Area", {0, 0, 1280, 720});
        area->add_component<Image>();
        auto* pointer = area->add_component<PointerEvents>();
        pointer->on_pointer_down = {{ref(rig), "FPSInputControllerMobile", "touched", true}};
        pointer->on_pointer_up = {{ref(rig), "FPSInputControllerMobile", "touched", false}};
        SceneObject* zoom = element(panel, "Zoom Slider", {1190, 100, 56, 350});
        zoom->add_component<Image>();
        slider = zoom->add_component<Slider>();
        slider->direction = SlideDirection::BottomToTop;
        slider->set_min_value(-40);
        slider->set_max_value(-5);
        slider->set_value(-40);
        SceneObject* fire = element(panel, "Fire Button", {1040, 80, 170, 170});
        fire->add_component<Image>();
        fire->add_component<Button>();
        frames(2);
    }
    float yaw_target() const { return look->rotationXtemp; }

    // A finger held from `at`, moved by `by` over ten frames and, unless kept, lifted.
    int drag(Vec2 at, Vec2 by, bool keep = false) {
        const int id = EventSystem::touch_down_at(at);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            EventSystem::touch_move_to(id, at + by * (float(i) / 10));
            frames(1);
        }
        if (!keep) {
            EventSystem::touch_up_at(id, at + by);
            frames(2);
        }
        return id;
    }

    FPSController* look = nullptr;
    FPSInputControllerMobile* input = nullptr;
    SceneObject* panel = nullptr;
    Slider* slider = nullptr;
};

} // namespace

TEST_F(LookAreaTest, OnlyADragBegunOnTheLookAreaTurnsTheView) {
    struct Case {
        const char* name;
        Vec2 from;
        bool turns;
    };
    const Case cases[] = {
        {"the look area", {400, 400}, true},
        {"the zoom slider", {1218, 150}, false},
        {"the fire button", {1125, 165}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = yaw_target();
        drag(c.from, {-200, 0});
        EXPECT_EQ(yaw_target() != before, c.turns);
        EXPECT_FALSE(input->touched_bool);
    }
}

TEST_F(LookAreaTest, AFingerOnTheSliderDoesNotSteerTheLookOfAnother) {
    // The slider finger is the older touch; the look finger holds still.
    const int zoom_finger = EventSystem::touch_down_at({1218, 120});
    frames(1);
    const int look_finger = EventSystem::touch_down_at({400, 400});
    frames(1);
    ASSERT_TRUE(input->touched_bool);
    const float before = yaw_target();
    for (int i = 1; i <= 10; ++i) {
        EventSystem::touch_move_to(zoom_finger, {1218 - 20.0f * float(i), 120 + 20.0f * float(i)});
        frames(1);
    }
    EXPECT_GT(slider->value(), -40.0f) << "the slider followed its finger";
    EXPECT_EQ(yaw_target(), before);
    EventSystem::touch_up_at(zoom_finger, {1018, 320});
    frames(1);
    EXPECT_TRUE(input->touched_bool) << "the look finger still holds the area";
    EventSystem::touch_move_to(look_finger, {300, 400});
    frames(3); // sampled after one frame, handed over in the next, turned in the third
    EXPECT_NE(yaw_target(), before);
}

TEST_F(LookAreaTest, ALookDragWhoseReleaseWasLostLetsGoOfTheLookArea) {
    const int id = drag({400, 400}, {-100, 0}, true);
    ASSERT_TRUE(input->touched_bool);
    // The controls hide under the finger (pause), so its release reaches nothing.
    panel->set_active(false);
    EventSystem::touch_up_at(id, {300, 400});
    frames(2);
    panel->set_active(true);
    frames(1);
    EXPECT_FALSE(input->touched_bool);
    const float before = yaw_target();
    drag({1218, 150}, {0, 200});
    EXPECT_EQ(yaw_target(), before);
}

} // namespace veltrane::test
