#include "engine/ui/Screen.h"

#include <cmath>

namespace veltrane::ui {

float Screen::scale() {
    return std::sqrt((float(pixel_width()) / reference_width) * (float(pixel_height()) / reference_height));
}

} // namespace veltrane::ui
