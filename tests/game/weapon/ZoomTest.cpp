/*
 * Moves the zoom slider or steps the gun's reload by hand, then checks the gun's zoom state, the
 * slider and the read-out. After moving the slider a test runs a frame, so that the components can
 * pick up the new value. The reload tests drive advance_cycle directly and read the outcome
 * without running another frame.
 */
#include "game/weapon/FPSInputControllerMobile.h"
#include "game/weapon/GunAnimated.h"
#include "game/weapon/GunHanddle.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// The sniper position: input bridge and holder on the rig, one rifle under it, and the zoom
// slider (value = minus the field of view, minimum -40) with its read-out.
class ZoomTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        central(1);
        level();
        SceneObject* rig = Runtime::create_object("player");
        input = rig->add_component<FPSInputControllerMobile>();
        holder = rig->add_component<GunHanddle>();
        input->gunHanddle = ref(holder);
        gun = Runtime::create_object("Rifle", rig)->add_component<GunAnimated>();
        SceneObject* slider_object = Runtime::create_object("ZoomSlider");
        slider = slider_object->add_component<Slider>();
        slider->set_min_value(-40);
        slider->set_max_value(-1);
        // The minimum stands for field of view 40, the unzoomed state in which each test begins.
        slider->set_value(-40);
        gun->Slider = ref(slider_object);
        input->zoom_slider = ref(slider);
        readout = Runtime::create_object("ZoomText")->add_component<Text>();
        input->zoom_counter_text = ref(readout);
        // Frames run only after the wiring, so the first updates already find the slider, gun and
        // read-out.
        frames(2);
    }

    FPSInputControllerMobile* input = nullptr;
    GunHanddle* holder = nullptr;
    GunAnimated* gun = nullptr;
    Slider* slider = nullptr;
    Text* readout = nullptr;
};

TEST_F(ZoomTest, TheSliderDrivesZoomStateAndReadout) {
    EXPECT_EQ(holder->CurrentGun, gun);
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(readout->text, "0x");
    // One step off the minimum already counts as zoomed: -39 gives zoom_val 39 and reads 2x.
    slider->set_value(-39);
    frames(1);
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(gun->zoom_val, 39);
    EXPECT_EQ(readout->text, "2x");
    slider->set_value(-19);
    frames(1);
    EXPECT_EQ(readout->text, "3x");
    slider->set_value(-40);
    frames(1);
    EXPECT_FALSE(gun->Zooming);
}

TEST_F(ZoomTest, AReloadStartedZoomedComesBackToTheSameZoom) {
    slider->set_value(-12);
    frames(1);
    gun->Clip = 0;
    gun->AmmoIn = 0;
    gun->advance_cycle("Idle", 0); // empty: reload requested
    gun->advance_cycle("Idle", 0);
    EXPECT_EQ(slider->value(), -40); // zoomed out for the reload
    EXPECT_EQ(gun->temp_val_slider, -12);
    gun->advance_cycle("Reload", 0.9f);
    EXPECT_EQ(gun->gunState, Gun::Idle);
    EXPECT_EQ(slider->value(), -12);
}

TEST_F(ZoomTest, AnUnzoomedReloadAfterAZoomedOneLeavesTheSliderAlone) {
    // The slider still rests at -40 from SetUp, so a reload that restored the saved value without
    // regard to how it began would move it to -12 and fail here.
    gun->temp_val_slider = -12; // from an earlier zoomed reload
    gun->Clip = 0;
    gun->AmmoIn = 0;
    gun->advance_cycle("Idle", 0);
    gun->advance_cycle("Idle", 0);
    gun->advance_cycle("Reload", 0.9f);
    EXPECT_EQ(slider->value(), -40);
}

} // namespace
} // namespace veltrane::test
