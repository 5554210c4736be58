#include "app/desktop/SpritePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace veltrane;
using namespace veltrane::desktop;

namespace {

float covered_area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace

TEST(SpritePainter, FillsCoverTheirShareOfTheImage) {
    struct Case {
        const char* sprite;
        int method;
        float amount;
        float expected_share; // of the square's area
    };
    // Radial fills go by angle, so on a square the share of area matches at multiples of 45°.
    const float circle = 3.14159265f / 4; // an ellipse in its rectangle
    const Case cases[] = {
        {"", 0, 1.0f, 1.0f},         {"", 1, 0.3f, 0.3f},     {"", 2, 0.75f, 0.75f},
        {"", 3, 0.25f, 0.25f},       {"", 3, 0.625f, 0.625f}, {"circle", 3, 0.5f, 0.5f * circle},
        {"circle", 0, 1.0f, circle}, {"", 1, 0.0f, 0.0f},     {"", 3, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        UiQuad q;
        q.rect = {100, 50, 100, 100};
        q.sprite = c.sprite;
        q.fill_method = c.method;
        q.fill_amount = c.amount;
        std::vector<UiVertex> v;
        paint_sprite(q, v);
        EXPECT_NEAR(covered_area(v) / (100 * 100), c.expected_share, 0.01)
            << "sprite '" << c.sprite << "' method " << c.method << " amount " << c.amount;
    }
}

TEST(SpritePainter, AClearImageDrawsNothingAndAFaintOneStillDraws) {
    for (const char* sprite : {"", "vignette", "scope", "rounded"}) {
        UiQuad q;
        q.rect = {0, 0, 1280, 720};
        q.screen = q.rect;
        q.sprite = sprite;
        q.colour = {0, 0, 0, 0};
        std::vector<UiVertex> v;
        paint_sprite(q, v);
        EXPECT_TRUE(v.empty()) << "sprite '" << sprite << "'";
        q.colour.a = 0.02f;
        paint_sprite(q, v);
        EXPECT_FALSE(v.empty()) << "sprite '" << sprite << "'";
    }
}

TEST(SpritePainter, RadialFillStartsAtTheTopAndRunsClockwise) {
    UiQuad q;
    q.rect = {0, 0, 100, 100};
    q.fill_method = 3;
    q.fill_amount = 0.25f;
    std::vector<UiVertex> v;
    paint_sprite(q, v);
    // A quarter clockwise from the top is the upper-right quadrant.
    for (const UiVertex& x : v) {
        EXPECT_GE(x.position.x, 50 - 1e-3f);
        EXPECT_GE(x.position.y, 50 - 1e-3f);
    }
}

TEST(SpritePainter, TheScopeDarkensTheScreenOutsideItsCircle) {
    UiQuad q;
    q.rect = {280, 0, 720, 720};
    q.screen = {0, 0, 1280, 720};
    q.sprite = "scope";
    std::vector<UiVertex> v;
    paint_sprite(q, v);
    float outside_circle = 1280.0f * 720.0f - 3.14159265f * 360.0f * 360.0f;
    // Opaque dark triangles (the vignette and reticle come on top with other colours).
    std::vector<UiVertex> dark;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        if (v[i].colour.w > 0.99f && v[i].colour.x < 0.05f && v[i + 1].colour.w > 0.99f &&
            v[i + 2].colour.w > 0.99f && v[i].colour == v[i + 1].colour &&
            v[i].colour == v[i + 2].colour)
            dark.insert(dark.end(), {v[i], v[i + 1], v[i + 2]});
    EXPECT_GT(covered_area(dark), outside_circle * 0.99f);
}

TEST(SpritePainter, TheScopeEdgeAndReticleStaySharpAtEveryWindowSize) {
    struct Size {
        float width, height;
    };
    for (const Size size : {Size{960, 540}, Size{1280, 720}, Size{1920, 1080}, Size{2560, 1080}}) {
        UiQuad q;
        q.rect = {(size.width - size.height) * 0.5f, 0, size.height, size.height};
        q.screen = {0, 0, size.width, size.height};
        q.colour = {1, 1, 1, 1};
        q.sprite = "scope";
        std::vector<UiVertex> v;
        paint_sprite(q, v);
        const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
        const float radius = size.height * 0.5f;
        const std::string at =
            std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        // The reticle's bars lie on whole pixels, so they neither blur nor change width.
        int reticle = 0;
        for (const UiVertex& x : v) {
            if (std::fabs(x.colour.w - 0.95f) > 1e-3f) continue;
            ++reticle;
            EXPECT_EQ(x.position.x, std::round(x.position.x)) << at;
            EXPECT_EQ(x.position.y, std::round(x.position.y)) << at;
        }
        EXPECT_GT(reticle, 0) << at;
        // The lens edge fades out over one pixel, on a circle drawn finely enough that its
        // facets stray from the true circle by less than a tenth of a pixel.
        std::vector<float> angles;
        float inner = 1e9f, outer = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const float a0 = v[i].colour.w, a1 = v[i + 1].colour.w, a2 = v[i + 2].colour.w;
            const bool fading = std::fabs(v[i].colour.x - 0.1f) < 1e-3f &&
                                std::min({a0, a1, a2}) < 0.01f && std::max({a0, a1, a2}) > 0.99f;
            if (!fading) continue;
            for (size_t k = i; k < i + 3; ++k) {
                const Vec2 d = v[k].position - centre;
                inner = std::min(inner, glm::length(d));
                outer = std::max(outer, glm::length(d));
                angles.push_back(std::atan2(d.y, d.x));
            }
        }
        ASSERT_FALSE(angles.empty()) << at;
        EXPECT_NEAR(outer - inner, 1.0f, 0.01f) << at;
        EXPECT_LT(outer, radius) << at;
        std::sort(angles.begin(), angles.end());
        float gap = angles.front() + 2 * 3.14159265f - angles.back();
        for (size_t i = 1; i < angles.size(); ++i)
            gap = std::max(gap, angles[i] - angles[i - 1]);
        EXPECT_LT(outer * (1 - std::cos(gap * 0.5f)), 0.1f) << at;
    }
}

TEST(SpritePainter, TheCrosshairIsLightOnADarkOutline) {
    UiQuad q;
    q.rect = {100, 100, 30, 30};
    q.sprite = "crosshair";
    q.colour = {1, 1, 1, 1};
    std::vector<UiVertex> v;
    paint_sprite(q, v);
    bool light = false, dark = false;
    for (const UiVertex& x : v) {
        light |= x.colour.x > 0.9f;
        dark |= x.colour.x < 0.1f && x.colour.w > 0.5f;
    }
    EXPECT_TRUE(light);
    EXPECT_TRUE(dark) << "readable on light ground too";
}

TEST(SpritePainter, RoundedCornersAreSmoothArcs) {
    // 200 x 100 with corners of radius 20: the arcs' facets cut off almost nothing.
    UiQuad q;
    q.rect = {0, 0, 200, 100};
    q.sprite = "rounded";
    std::vector<UiVertex> v;
    paint_sprite(q, v);
    const float r = 20, exact = 200 * 100 - (4 - 3.14159265f) * r * r;
    EXPECT_NEAR(covered_area(v) / exact, 1.0f, 0.001f);
}

TEST(SpritePainter, AFrameIsTheRoundedRectanglesOutlineOnly) {
    // 200 x 100: corners of radius 20, an edge 5 thick; what it covers is the rounded rectangle
    // less the one inside it (190 x 90, radius 15), not an ellipse or a filled panel.
    UiQuad q;
    q.rect = {0, 0, 200, 100};
    q.sprite = "frame";
    std::vector<UiVertex> v;
    paint_sprite(q, v);
    const float k = 4 - 3.14159265f;
    const float exact = (200 * 100 - k * 20 * 20) - (190 * 90 - k * 15 * 15);
    EXPECT_NEAR(covered_area(v) / exact, 1.0f, 0.01f);
}
