#pragma once
// Mouse, keyboard and touch screens on the touch controls. The mouse is touch 0, each finger a
// touch of its own; a short click on the
// look area (moved less than 4 pixels, released within 0.3 s) or the fire key taps the fire
// button; the right button looks without a click; the wheel moves the zoom slider (or, where
// there is none, the scroll bar of the list on screen); the breath
// key taps the breath button (and, as the settings choose, ends the breath when released or
// pressed again); Escape is the back key (or closes an advert). Every shortcut acts through
// its on-screen control exactly as a tap would, so it does nothing while that control is
// hidden or not interactable. Keys and sensitivities are read from the settings in force at
// each event, so the settings screen's changes apply at once. While the screen waits for a
// key to bind, a key only hands over its name.
#include "engine/math/Math.h"

#include <SDL2/SDL.h>

#include <unordered_map>

namespace veltrane::desktop {

class Window;

class DesktopControls {
public:
    DesktopControls() = default;
    // One window event; window-level shortcuts (full screen) act on `window`.
    void handle(const SDL_Event& event, Window& window);

private:
    Vec2 to_pixels(int x, int y, Window& window) const;
    void tap_fire();
    void breath_key(bool down);
    bool move_zoom(float steps); // false when no zoom slider is shown
    void scroll_list(float steps);

    // The left button's press.
    bool left_down_ = false;
    bool left_on_look_area_ = false;
    Uint32 left_down_ticks_ = 0;
    Vec2 left_down_at_{0, 0};
    float left_travel_ = 0;
    Vec2 last_mouse_{0, 0};
    // The right button's look drag: a pointer of its own that moves with the mouse.
    bool right_down_ = false;
    int right_pointer_ = -1;
    Vec2 right_pointer_at_{0, 0};
    // The back key's press closed an advert; its release is swallowed.
    bool back_closed_advert_ = false;
    // Fingers of a touch screen, each its own pointer.
    std::unordered_map<SDL_FingerID, int> fingers_;
};

} // namespace veltrane::desktop
