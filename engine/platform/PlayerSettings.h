#pragma once
// What the player chose on the settings screen besides music and sound (those are keys of the
// progress store): look, keys, breath, window, picture, motion, markers and text size.
//
// `current()` is what is in force. The screen changes it and calls `changed()`, which tells
// every listener: the settings file stores it, the window applies what only it can (vsync,
// full screen, the keys). The game, the drawing and the controls read `current()` each time
// they need a value, so a change applies at once.
#include <functional>
#include <string>

namespace veltrane {

struct PlayerSettings {
    float look_sensitivity = 1.0f;   // look per unit of pointer movement
    float zoomed_sensitivity = 0.5f; // extra factor while the scope is zoomed
    bool invert_look = false;
    // Key names as the window's keyboard layer names them ("Space", "Left Shift", "F").
    std::string key_fire = "Space";
    std::string key_breath = "Left Shift";
    std::string key_back = "Escape";
    std::string key_fullscreen = "F11";
    std::string breath_mode =
        "toggle"; // "toggle": press to start, again to stop; "hold": while held
    bool fullscreen = false;
    bool vsync = true;
    std::string graphics_quality = "medium"; // "low", "medium" or "high", read by the renderer
    bool reduce_motion = false;              // no bullet camera ride, no camera shake
    bool colour_blind_markers = false;       // target markers told apart by shape as well as colour
    float text_scale = 1.0f;                 // factor on every interface text's size

    bool holds_breath() const { return breath_mode == "hold"; }

    static PlayerSettings& current();
    static void changed();
    static void add_listener(std::function<void()> fn);
    // Defaults in force, no listeners, no key awaited: as a new process starts.
    static void reset();

    // The screen is waiting for the key to bind: the keyboard layer hands over the key's
    // name (Input::named_keys_down) and lets the key do nothing else.
    static inline bool listening_for_key = false;
};

} // namespace veltrane
