/*
 * Guards the shared screen metrics against unusable values and passes window requests from the
 * game to the window through one pending slot, where a newer request replaces the older.
 */
#include "engine/platform/Display.h"

#include <cmath>

namespace veltrane {

void Display::set_size(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Display::set_dpi(float dpi_x, float dpi_y) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!(dpi_x > 0) || !(dpi_y > 0) || !std::isfinite(dpi_x) || !std::isfinite(dpi_y)) return;
    dpi_x_ = dpi_x;
    dpi_y_ = dpi_y;
}

void Display::request_window(int width, int height) {
    requested_fullscreen_ = 0;
    // One bad side drops both: 800 × 0 is stored as 0 × 0.
    const bool sized = width >= 1 && height >= 1;
    requested_width_ = sized ? width : 0;
    requested_height_ = sized ? height : 0;
}

bool Display::take_fullscreen_request(bool& on, int& width, int& height) {
    if (requested_fullscreen_ < 0) return false;
    on = requested_fullscreen_ == 1;
    width = requested_width_;
    height = requested_height_;
    // Cleared on reading, so each request is carried out once.
    requested_fullscreen_ = -1;
    requested_width_ = requested_height_ = 0;
    return true;
}

void Display::reset() {
    width_ = reference_width;
    height_ = reference_height;
    dpi_x_ = dpi_y_ = default_dpi;
    fullscreen_ = false;
    requested_fullscreen_ = -1;
    requested_width_ = requested_height_ = 0;
}

} // namespace veltrane
