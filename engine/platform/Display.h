#pragma once
// Metrics of the screen the game is shown on: its size in pixels and its dots per inch. The
// window writes them when it opens and on every resize; without a window they keep the
// reference resolution of 1280 × 720 at 96 dpi.
namespace veltrane {

class Display {
public:
    static constexpr int reference_width = 1280;
    static constexpr int reference_height = 720;
    static constexpr float default_dpi = 96;

    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi_x() { return dpi_x_; }
    static float dpi_y() { return dpi_y_; }

    // Sizes below one pixel and non-positive dpi are ignored.
    static void set_size(int width, int height);
    static void set_dpi(float dpi_x, float dpi_y);
    static void reset();

private:
    static inline int width_ = reference_width;
    static inline int height_ = reference_height;
    static inline float dpi_x_ = default_dpi;
    static inline float dpi_y_ = default_dpi;
};

} // namespace veltrane
