/*
 * Computes pixels per reference unit: a 1920 × 1440 window gives min(1.5, 2) = 1.5.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace veltrane::ui {

float Screen::scale() {
    return std::min(float(pixel_width()) / reference_width,
                    float(pixel_height()) / reference_height);
}

} // namespace veltrane::ui
