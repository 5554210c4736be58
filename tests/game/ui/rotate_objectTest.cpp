/*
 * Checks the two ways a displayed model turns: by itself over time, and by a pointer drag that
 * starts on it. Both are measured as a change of yaw between frames. The camera flags, input and
 * display are static state that SetUp and TearDown both reset, and the drag test raises one flag
 * to keep the automatic turn out of its figures.
 */
#include "game/ui/rotate_object.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "game/weapon/follow_camera.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::test {
namespace {

class RotateObjectTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Display::reset();
        Input::reset();
        follow_camera::temp = follow_camera::rot_gun = false;
    }
    void TearDown() override {
        follow_camera::temp = follow_camera::rot_gun = false;
        Input::reset();
        Display::reset();
        RuntimeFixture::TearDown();
    }
    float yaw() const { return model->transform().euler_angles().y; }
    // The turn from `from` to now, in (-180, 180].
    float turned_since(float from) const {
        float d = std::fmod(yaw() - from, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }

    SceneObject* model = nullptr;
};

TEST_F(RotateObjectTest, TurnsByItselfUnlessTheCloseUpCameraHoldsTheRifle) {
    model = Runtime::create_object("Model");
    model->add_component<rotate_object>();
    frames(1); // start
    const float before = yaw();
    frames(60);
    EXPECT_NEAR(turned_since(before), rotate_object::turn_speed, 0.5f);

    // Either flag alone must stop the automatic turn, so each is raised and lowered separately.
    for (bool* hold : {&follow_camera::temp, &follow_camera::rot_gun}) {
        *hold = true;
        const float held = yaw();
        frames(30);
        EXPECT_FLOAT_EQ(yaw(), held);
        *hold = false;
    }
}

TEST_F(RotateObjectTest, ADragAcrossTheModelSpinsItAndADragElsewhereDoesNot) {
    follow_camera::rot_gun = true; // only the drag turns it
    SceneObject* eye = Runtime::create_object("Eye");
    eye->add_component<Camera>();
    model = Runtime::create_object("Model");
    model->transform().set_position({0, 0, 3});
    model->add_component<BoxCollider>();
    model->add_component<rotate_object>()->rotSpeed = 5;
    frames(2);

    const Vec2 centre{Display::width() / 2.0f, Display::height() / 2.0f};
    // Drag is measured on a screen 1280 wide, so offsets are scaled to the real width and the
    // expected angle holds at any resolution.
    const float px_per_ref = Display::width() / 1280.0f;
    const float before = yaw();
    Input::queue_pointer_down(0, centre);
    frames(1);
    Input::queue_pointer_move(0, centre + Vec2{20 * px_per_ref, 0});
    frames(1);
    // 20 reference pixels are 2 units of drag, 10 degrees at 5 per unit, against the drag.
    EXPECT_NEAR(turned_since(before), -10, 0.1f);
    Input::queue_pointer_up(0, centre);
    frames(1);

    // Taken after the release, so only the second drag, which starts off the model, could change
    // it.
    const float after = yaw();
    const Vec2 corner{5, 5};
    Input::queue_pointer_down(0, corner);
    frames(1);
    Input::queue_pointer_move(0, corner + Vec2{40 * px_per_ref, 0});
    frames(1);
    EXPECT_FLOAT_EQ(yaw(), after);
}

} // namespace
} // namespace veltrane::test
