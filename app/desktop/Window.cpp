#include "app/desktop/Window.h"

#include <epoxy/gl.h>

#include <cstring>

namespace veltrane::desktop {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const char* title, int width, int height, bool fullscreen, bool vsync,
                  std::string& error) {
    // Fingers come as touches of their own, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that draw nowhere a player can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0) {
        error = "no display to open the window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    fullscreen_ = fullscreen;
    return true;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    // Without a window manager nobody resizes the X window for a full-screen switch, and the
    // picture stays at the old size inside the new one. So the window takes the new size itself
    // first, while it is still windowed and a resize still reaches the X server.
    if (fullscreen_) {
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (windowed_w_ > 0 && windowed_h_ > 0)
            SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
    }
}

void Window::set_vsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::window_size(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::set_window_size(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
}

} // namespace veltrane::desktop
