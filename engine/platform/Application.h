#pragma once
// The application's own state: a quit request, read by the frame loop of the window or the
// headless runner, which then ends after the frame.
namespace veltrane {

class Application {
public:
    static void quit() { quit_requested_ = true; }
    static bool quit_requested() { return quit_requested_; }
    static void reset() { quit_requested_ = false; }

private:
    static inline bool quit_requested_ = false;
};

} // namespace veltrane
