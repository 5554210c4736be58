/*
 * Works out which part of an image is filled, in a unit square with its origin at the bottom left.
 * fill_polygon gives the outline of that part and fill_contains tests a single point; both read
 * the same fill fields and must follow the same rules, or the shape and the point test would
 * disagree.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace veltrane {

VELTRANE_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360")

namespace {

constexpr float pi = 3.14159265358979f;

// Direction the radial fill starts from, as an angle counter-clockwise from +X.
float radial_start_degrees(int origin) {
    switch (origin) {
    case 1:
        return 0; // right
    case 2:
        return 90; // top
    case 3:
        return 180; // left
    default:
        return 270; // bottom
    }
}

float wrap360(float a) {
    // fmod keeps the sign, so negative results get a full turn added: -90 becomes 270, and 450
    // becomes 90.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 square_edge(float degrees) {
    const float r = degrees * pi / 180.0f;
    const Vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component stretches the ray to the nearest side: 0 degrees gives {1,
    // 0.5}, 45 degrees the corner {1, 1}.
    return Vec2{0.5f, 0.5f} + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

} // namespace

std::vector<Vec2> Image::fill_polygon() const {
    const float amount = clamp01(fill_amount);
    if (amount <= 0) return {};
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    switch (fill_method) {
    case FillMethod::Horizontal:
        if (fill_origin == 1)
            x0 = 1 - amount;
        else
            x1 = amount;
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    case FillMethod::Vertical:
        if (fill_origin == 1)
            y0 = 1 - amount;
        else
            y1 = amount;
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    case FillMethod::Radial360:
        break;
    }
    // Walk the square's edge from the start direction through every corner the sweep passes.
    const float start = radial_start_degrees(fill_origin);
    const float sweep = amount * 360.0f;
    const float sign = fill_clockwise ? -1.0f : 1.0f;
    std::vector<Vec2> fan{{0.5f, 0.5f}, square_edge(start)};
    std::vector<float> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float offset = wrap360(sign * (corner - start));
        // The strict upper bound keeps a corner where the sweep ends from being added twice.
        if (offset > 0 && offset < sweep) corners.push_back(offset);
    }
    // Corners were tried counter-clockwise from 45 degrees; sorting by offset puts them in sweep
    // order.
    std::sort(corners.begin(), corners.end());
    for (float offset : corners)
        fan.push_back(square_edge(start + sign * offset));
    fan.push_back(square_edge(start + sign * sweep));
    return fan;
}

bool Image::fill_contains(Vec2 p) const {
    if (p.x < 0 || p.y < 0 || p.x > 1 || p.y > 1) return false;
    const float amount = clamp01(fill_amount);
    if (amount <= 0) return false;
    switch (fill_method) {
    case FillMethod::Horizontal:
        return fill_origin == 1 ? p.x >= 1 - amount : p.x <= amount;
    case FillMethod::Vertical:
        return fill_origin == 1 ? p.y >= 1 - amount : p.y <= amount;
    case FillMethod::Radial360:
        break;
    }
    if (amount >= 1) return true;
    const Vec2 d = p - Vec2{0.5f, 0.5f};
    // The centre has no angle, and belongs to any fill above zero.
    if (d.x == 0 && d.y == 0) return true;
    const float angle = std::atan2(d.y, d.x) * 180.0f / pi;
    const float start = radial_start_degrees(fill_origin);
    // Measured in the fill's direction: clockwise from the bottom, a point to the left has angle
    // 180 and offset 90, so it is covered from an amount of 0.25.
    const float offset = wrap360(fill_clockwise ? start - angle : angle - start);
    return offset <= amount * 360.0f;
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("fill_method", &Image::fill_method)
        .field("fill_origin", &Image::fill_origin)
        .field("fill_clockwise", &Image::fill_clockwise)
        .field("fill_amount", &Image::fill_amount);
}

VELTRANE_REGISTER(Image)

} // namespace veltrane
