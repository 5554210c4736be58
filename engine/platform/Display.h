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

    // Full screen: the game asks, the window carries it out and reports the state it is in.
    // Without a window a request stays pending and the state stays windowed.
    static bool fullscreen() { return fullscreen_; }
    static void request_fullscreen(bool on) {
        requested_fullscreen_ = on ? 1 : 0;
        requested_width_ = requested_height_ = 0;
    }
    // Leave full screen for a window of this size (sizes below one pixel keep the window's own).
    static void request_window(int width, int height);
    // The window's side: the pending request, if any (cleared by reading it). `width` and
    // `height` are the window size asked for, 0 when the window keeps its own.
    static bool take_fullscreen_request(bool& on, int& width, int& height);
    static void set_fullscreen_state(bool on) { fullscreen_ = on; }

    // Sizes below one pixel and non-positive dpi are ignored.
    static void set_size(int width, int height);
    static void set_dpi(float dpi_x, float dpi_y);
    static void reset();

private:
    static inline int width_ = reference_width;
    static inline int height_ = reference_height;
    static inline float dpi_x_ = default_dpi;
    static inline float dpi_y_ = default_dpi;
    static inline bool fullscreen_ = false;
    static inline int requested_fullscreen_ = -1; // -1 none, else 0 or 1
    static inline int requested_width_ = 0, requested_height_ = 0;
};

} // namespace veltrane
