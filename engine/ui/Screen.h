#pragma once
// The window as the interface sees it. Layout happens in reference units: a 1280 × 720 screen
// scaled to the window's pixel size (Display, written by the window) by one factor, the
// smaller of the width and height ratios, so a wider window gains reference width and a
// taller one reference height, and a screen laid out in 1280 × 720 fits every window whole.
// Pixels and reference units both have their origin at the bottom-left corner.
#include "engine/math/Math.h"
#include "engine/platform/Display.h"

namespace veltrane::ui {

class Screen {
public:
    static constexpr float reference_width = 1280;
    static constexpr float reference_height = 720;

    static int pixel_width() { return Display::width(); }
    static int pixel_height() { return Display::height(); }

    // Pixels per reference unit.
    static float scale();
    // The whole screen in reference units (1280 × 720 at the reference aspect).
    static Vec2 size() { return Vec2{float(pixel_width()), float(pixel_height())} / scale(); }

    static Vec2 to_reference(Vec2 pixels) { return pixels / scale(); }
    static Vec2 to_pixels(Vec2 reference) { return reference * scale(); }
    static Rect to_pixels(const Rect& reference) {
        const float s = scale();
        return {reference.x * s, reference.y * s, reference.width * s, reference.height * s};
    }
};

} // namespace veltrane::ui
