#pragma once
// Mouse, keyboard and touch screens on the touch controls. The mouse is touch 0, each finger a
// touch of its own; a short click on the
// look area (moved less than 4 pixels, released within 0.3 s) or the fire key taps the fire
// button; the right button looks without a click; the wheel moves the zoom slider (or, where
// there is none, the scroll bar of the list on screen); the breath
// key taps the breath button; Escape is the back key (or closes an advert). Every shortcut
// acts through its on-screen control exactly as a tap would, so it does nothing while that
// control is hidden or not interactable.
#include "app/desktop/DesktopSettings.h"
#include "engine/math/Math.h"

#include <SDL2/SDL.h>

#include <unordered_map>

namespace veltrane::desktop {

class Window;

class DesktopControls {
public:
    explicit DesktopControls(const DesktopSettings& settings);
    // One window event; window-level shortcuts (full screen) act on `window`.
    void handle(const SDL_Event& event, Window& window);

private:
    Vec2 to_pixels(int x, int y, Window& window) const;
    Vec2 looked(Vec2 mouse) const; // the pointer position the game sees during a look drag
    bool zoomed() const;
    void tap_fire();
    void tap_breath();
    bool move_zoom(float steps); // false when no zoom slider is shown
    void scroll_list(float steps);

    const DesktopSettings& settings_;
    SDL_Keycode fire_key_, breath_key_, back_key_, fullscreen_key_;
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
