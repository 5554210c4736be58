/*
 * Checks how make_atmosphere turns a light's direction, colour and intensity into a sun for each
 * sky preset. The input is the way the light travels, while sun_direction points back toward the
 * sun, so the expectations compare against the negated input.
 */
#include "app/desktop/Atmosphere.h"

#include <gtest/gtest.h>

using namespace veltrane;
using namespace veltrane::desktop;

namespace {

// Degrees above the horizon; asin needs a vector of unit length, or the angle comes out wrong.
float elevation(Vec3 towards) {
    return glm::degrees(std::asin(towards.y));
}
// Degrees from +z toward +x, so (1, 0, 0) gives 90; height does not affect it.
float bearing(Vec3 towards) {
    return glm::degrees(std::atan2(towards.x, towards.z));
}

const Color white{1, 1, 1, 1};

} // namespace

TEST(AtmosphereTest, DuskAndNightMoveTheSunOnItsBearingAndLightTheLamps) {
    // The scene's sun, high and to the south-west, travelling down and away.
    const Vec3 forward = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
    const Atmosphere clear = make_atmosphere(SkyPreset::Clear, forward, white, 1);
    const Atmosphere dusk = make_atmosphere(SkyPreset::Dusk, forward, white, 1);
    const Atmosphere night = make_atmosphere(SkyPreset::Night, forward, white, 1);
    // The clear sky keeps the scene's own height, here about 53 degrees, while dusk lowers the sun
    // to about 7.
    EXPECT_NEAR(elevation(clear.sun_direction), elevation(-forward), 0.01f);
    EXPECT_NEAR(elevation(dusk.sun_direction), 7, 0.5f);
    EXPECT_NEAR(bearing(dusk.sun_direction), bearing(-forward), 0.5f);
    EXPECT_NEAR(bearing(night.sun_direction), bearing(-forward), 0.5f);
    EXPECT_EQ(clear.night, 0);
    EXPECT_EQ(night.night, 1);
    EXPECT_LT(night.sun_colour.r + night.sun_colour.g, clear.sun_colour.r + clear.sun_colour.g);
}

TEST(AtmosphereTest, TheSunsColourAndIntensityTintItsLightAndASunBelowTheHorizonIsRaised) {
    const Atmosphere warm =
        make_atmosphere(SkyPreset::Clear, Vec3(0, -1, 0), Color{1, 0.5f, 0.25f, 1}, 2);
    EXPECT_GT(warm.sun_colour.r, 1.5f);
    // Comparing green with red tests the tint apart from the overall brightness.
    EXPECT_NEAR(warm.sun_colour.g / warm.sun_colour.r, 0.5f, 1e-4f);
    // This light travels upward, so its plain opposite would put the sun below the horizon.
    const Atmosphere upward = make_atmosphere(SkyPreset::Clear, Vec3(0.3f, 0.5f, 0.8f), white, 1);
    EXPECT_GT(upward.sun_direction.y, 0.05f) << "a light aimed at the sky still lights from above";
}
