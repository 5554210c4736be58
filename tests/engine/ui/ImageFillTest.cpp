/*
 * Checks the partial fill of an image in the unit square, where (0, 0) is the bottom left and (1,
 * 1) the top right. The fill is tested in two forms that should agree: fill_contains() for single
 * points and fill_polygon() for the outline that is drawn. The polygon is a fan around its first
 * point, so its area can be summed and compared with the fill amount.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veltrane;

namespace {

// Area of a triangle fan around its first point.
float fan_area(const std::vector<Vec2>& fan) {
    float area = 0;
    // Writing i + 1 < size keeps an empty fan from wrapping round, so it gives area 0.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        // Half the cross product is a triangle's area, and taking abs makes the winding
        // irrelevant. The quarter fan below gives 0.125 + 0.125 = 0.25.
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

// Angles run counter-clockwise from the right, so 90 is the top and 270 the bottom. A radius below
// 0.5 keeps the point inside the image.
Vec2 at_angle(float degrees, float radius = 0.4f) {
    const float r = degrees * 3.14159265f / 180.0f;
    return Vec2{0.5f, 0.5f} + radius * Vec2{std::cos(r), std::sin(r)};
}

// The meaning of origin depends on the method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1
// top. Radial: 0 bottom, 1 right, 2 top, 3 left.
struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 point;
    bool drawn;
};

} // namespace

TEST(ImageFill, WhichPointsOfTheImageAreDrawn) {
    // Horizontal 0.3 from the right covers x from 0.7 up, so 0.8 is drawn and 0.6 is not. Radial
    // 0.6 clockwise from the bottom sweeps 216 degrees, from 270 down to 54, so 80 is drawn and 0
    // is not. Radial 0.99 leaves a gap of 3.6 degrees just past 270, where 272 falls. Amount 0
    // draws nothing, not even a point on the starting edge.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
        {FillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.6f, 0.5f}, false},
        {FillMethod::Vertical, 0, true, 0.5f, {0.9f, 0.4f}, true},
        {FillMethod::Vertical, 1, true, 0.5f, {0.9f, 0.4f}, false},
        {FillMethod::Horizontal, 0, true, 0.0f, {0.0f, 0.5f}, false},
        // Radial from the bottom, clockwise: the sweep goes bottom, left, top, right.
        {FillMethod::Radial360, 0, true, 0.25f, at_angle(225), true},
        {FillMethod::Radial360, 0, true, 0.25f, at_angle(315), false},
        {FillMethod::Radial360, 0, true, 0.6f, at_angle(80), true},
        {FillMethod::Radial360, 0, true, 0.6f, at_angle(0), false},
        // Counter-clockwise from the bottom: bottom, right, top.
        {FillMethod::Radial360, 0, false, 0.25f, at_angle(315), true},
        {FillMethod::Radial360, 0, false, 0.25f, at_angle(225), false},
        // From the top, clockwise: top, right, bottom.
        {FillMethod::Radial360, 2, true, 0.25f, at_angle(45), true},
        {FillMethod::Radial360, 2, true, 0.25f, at_angle(135), false},
        // From the right and from the left.
        {FillMethod::Radial360, 1, true, 0.5f, at_angle(300), true},
        {FillMethod::Radial360, 1, true, 0.5f, at_angle(60), false},
        {FillMethod::Radial360, 3, false, 0.5f, at_angle(240), true},
        {FillMethod::Radial360, 3, false, 0.5f, at_angle(120), false},
        {FillMethod::Radial360, 0, true, 1.0f, at_angle(271), true},
        {FillMethod::Radial360, 0, true, 0.0f, {0.5f, 0.5f}, false},
        {FillMethod::Radial360, 0, true, 0.99f, at_angle(272), false},
    };
    for (const FillCase& c : cases) {
        Image image;
        image.fill_method = c.method;
        image.fill_origin = c.origin;
        image.fill_clockwise = c.clockwise;
        image.fill_amount = c.amount;
        EXPECT_EQ(image.fill_contains(c.point), c.drawn)
            << "method " << int(c.method) << " origin " << c.origin << " clockwise " << c.clockwise
            << " amount " << c.amount << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(ImageFill, RadialFillPolygonFollowsTheSweepAroundTheEdge) {
    Image image;
    image.fill_method = FillMethod::Radial360;
    image.fill_origin = 2; // top
    image.fill_clockwise = true;
    image.fill_amount = 0.25f;
    const std::vector<Vec2> quarter = image.fill_polygon();
    // Centre, middle of the top edge, top right corner, middle of the right edge. The corner must
    // be a point of its own, or the fan would cut it off.
    const std::vector<Vec2> expected{{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    ASSERT_EQ(quarter.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(quarter[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(quarter[i].y, expected[i].y, 1e-5) << i;
    }
    // On a square, every eighth of a turn sweeps an eighth of the area.
    for (float amount : {0.125f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        for (bool clockwise : {true, false}) {
            image.fill_amount = amount;
            image.fill_clockwise = clockwise;
            // Area equals amount only at these steps, where the sweep ends on a corner or the
            // middle of an edge. At 0.1, for example, the area would be about 0.091.
            EXPECT_NEAR(fan_area(image.fill_polygon()), amount, 1e-4)
                << amount << " clockwise " << clockwise;
        }
    }
    image.fill_amount = 0;
    EXPECT_TRUE(image.fill_polygon().empty());
}

TEST(ImageFill, BarFillIsTheGrowingPartOfTheRectangle) {
    Image image;
    image.fill_amount = 0.4f;
    image.fill_origin = 1;
    const std::vector<Vec2> bar = image.fill_polygon();
    ASSERT_EQ(bar.size(), 4u);
    // Filling from the right, 0.4 starts at 1 - 0.4 = 0.6 and reaches 1. Points 0 and 2 lie on
    // opposite sides of the bar.
    EXPECT_FLOAT_EQ(bar[0].x, 0.6f);
    EXPECT_FLOAT_EQ(bar[2].x, 1.0f);
    EXPECT_FLOAT_EQ(fan_area(bar), 0.4f);
    image.fill_amount = 1.7f; // out of range reads as full
    EXPECT_FLOAT_EQ(fan_area(image.fill_polygon()), 1.0f);
}
