#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context.
#include <SDL2/SDL.h>

#include <string>

namespace veltrane::desktop {

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // False with `error` set when there is no display or no GL 3.3 context.
    bool open(const char* title, int width, int height, bool fullscreen, bool vsync,
              std::string& error);
    void swap();
    void toggle_fullscreen();
    void set_vsync(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Drawable size in pixels (may differ from the window size on high-dpi screens).
    int width() const;
    int height() const;
    // The window's own size, as remembered between runs.
    void window_size(int& w, int& h) const;
    void set_window_size(int w, int h);
    SDL_Window* sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    int windowed_w_ = 0, windowed_h_ = 0; // the size to come back to from full screen
};

} // namespace veltrane::desktop
