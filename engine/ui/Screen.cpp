#include "engine/ui/Screen.h"

#include <cassert>
#include <cmath>

namespace veltrane::ui {

void Screen::set_pixel_size(int width, int height) {
    assert(width > 0 && height > 0);
    width_ = width;
    height_ = height;
    scale_ = std::sqrt((float(width) / reference_width) * (float(height) / reference_height));
}

} // namespace veltrane::ui
