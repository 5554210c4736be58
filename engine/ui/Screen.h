#pragma once
// The window as the interface sees it. Layout happens in reference units: a 1280 × 720 screen
// scaled to the window by one factor, the geometric mean of the width and height ratios (so a
// wider window gains reference width and a taller one reference height). Pixels and reference
// units both have their origin at the bottom-left corner.
#include "engine/math/Math.h"

namespace veltrane::ui {

class Screen {
public:
    static constexpr float reference_width = 1280;
    static constexpr float reference_height = 720;

    // Set by the window when it opens or resizes; the headless game keeps 1280 × 720.
    static void set_pixel_size(int width, int height);
    static int pixel_width() { return width_; }
    static int pixel_height() { return height_; }

    // Pixels per reference unit.
    static float scale() { return scale_; }
    // The whole screen in reference units (1280 × 720 at the reference aspect).
    static Vec2 size() { return {float(width_) / scale_, float(height_) / scale_}; }

    static Vec2 to_reference(Vec2 pixels) { return pixels / scale_; }
    static Vec2 to_pixels(Vec2 reference) { return reference * scale_; }
    static Rect to_pixels(const Rect& reference) {
        return {reference.x * scale_, reference.y * scale_, reference.width * scale_, reference.height * scale_};
    }

    // Back to the reference size, as a new process starts.
    static void reset() { set_pixel_size(int(reference_width), int(reference_height)); }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float scale_ = 1;
};

} // namespace veltrane::ui
