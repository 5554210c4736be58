/*
 * Checks how the sun's shadow map is fitted to a camera's view: what the camera sees lands inside
 * the map, a caster and its shadow share a map position, and a narrow view gets finer texels. Each
 * test builds a view, fits a map of 1024 to it, then projects points or compares fits.
 */
#include "app/desktop/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

using namespace veltrane;
using namespace veltrane::desktop;

namespace {

// A sniper's camera 15 m up, looking down a street along +z.
struct View {
    Mat4 view, projection;
};

View camera(float fov_degrees, float pitch_down_degrees) {
    const Vec3 eye(0, 15, 0);
    const float p = glm::radians(pitch_down_degrees);
    const Vec3 forward(0, -std::sin(p), std::cos(p));
    return {glm::lookAtLH(eye, eye + forward, Vec3(0, 1, 0)),
            glm::perspectiveLH_NO(glm::radians(fov_degrees), 16.0f / 9, 0.3f, 1000.0f)};
}

// Projects a world point into the map, where x, y and depth each run from -1 to 1 inside it.
Vec3 to_map(const ShadowFit& fit, Vec3 world) {
    Vec4 p = fit.view_projection * Vec4(world, 1);
    return Vec3(p) / p.w;
}

const Vec3 towards_sun = glm::normalize(Vec3(0.3f, 0.8f, -0.5f));

} // namespace

TEST(ShadowFitTest, WhatTheCameraSeesOfTheStreetLiesInTheMap) {
    View v = camera(60, 15);
    ShadowFit fit = fit_sun_shadow(v.view, v.projection, towards_sun, 1024);
    // Points on the street ahead, within the map's reach and the camera's view.
    for (Vec3 p :
         {Vec3(0, 0, 30), Vec3(-8, 0, 40), Vec3(8, 1.8f, 25), Vec3(0, 0, fit.reach * 0.9f)}) {
        Vec3 m = to_map(fit, p);
        EXPECT_LE(std::fabs(m.x), 1.0f) << p.z;
        EXPECT_LE(std::fabs(m.y), 1.0f) << p.z;
        EXPECT_LE(std::fabs(m.z), 1.0f) << p.z;
    }
}

TEST(ShadowFitTest, ACasterAndItsShadowMeetInTheMapWithTheCasterNearerTheSun) {
    View v = camera(60, 15);
    ShadowFit fit = fit_sun_shadow(v.view, v.projection, towards_sun, 1024);
    const Vec3 head(2, 1.8f, 30);
    // Follows the sun's ray down until y is 0: from (2, 1.8, 30) the scale 1.8 / 0.8 = 2.25 gives
    // (1.325, 0, 31.125).
    const Vec3 shadow = head - towards_sun * (head.y / towards_sun.y); // on the ground
    Vec3 a = to_map(fit, head), b = to_map(fit, shadow);
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_LT(a.z, b.z) << "the head is nearer the sun than the ground it shades";
}

TEST(ShadowFitTest, TheZoomedScopeGetsFinerShadowsThanTheWideView) {
    View wide = camera(60, 15), scope = camera(6, 5);
    ShadowFit a = fit_sun_shadow(wide.view, wide.projection, towards_sun, 1024);
    ShadowFit b = fit_sun_shadow(scope.view, scope.projection, towards_sun, 1024);
    EXPECT_GT(b.reach, a.reach) << "the scope looks farther";
    EXPECT_LT(b.texel, a.texel * 0.5f);
}
