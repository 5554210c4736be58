#pragma once
// The bridge between the touch screen, the on-screen controls and the rifle: look input from
// drags on the look area, the fire and breath buttons, the zoom slider and its read-out, the
// magazine icons and the scope and breathing sounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane {

class Slider;
class Text;
class AudioSource;
class GunHanddle;
class FPSController;

class FPSInputControllerMobile : public Behaviour {
    VELTRANE_COMPONENT(FPSInputControllerMobile, Behaviour)
public:
    Ref<GunHanddle> gunHanddle;  // on the same object, found at creation
    Ref<FPSController> FPSmotor; // likewise
    float TouchSensMult = 0.05f;
    Ref<FPSController> fpscontroler;
    Ref<SceneObject> holdbreath_button, holdbreath_circle;
    bool stealth_bool = false;
    float pointer_x = 0, pointer_y = 0;
    Ref<Slider> zoom_slider; // value = minus the wanted field of view
    bool touched_bool = false;
    Ref<Text> zoom_counter_text;
    std::vector<Ref<SceneObject>> bullet_images;
    float counter = 0;
    Ref<AudioSource> scope_on_off_sound, breathin_sound, breathout_sound, scope_clicking_sound,
        scope_heartbeat_sound, reload_sound;
    bool scope_on_off_sound_bool = false, breathin_sound_bool = false;

    static inline Ref<FPSInputControllerMobile> instance;

    static void describe(TypeBuilder<FPSInputControllerMobile>& t);

    void awake() override;
    // The heartbeat starts and never stops; only its volume changes.
    void start() override;
    void update() override;
    // Samples the touches after the frame's updates, for the next frame.
    void late_update() override;

    void Shoot();
    void Holdbreath(float val);
    void hold_breath_normal();
    // Ends a held breath before its 6 s (the breath key let go, or pressed again).
    void release_breath();
    // The look area's pointer down and up. The look follows only the touch that went down on
    // it, and lets go when that touch ends even if its release never reached the look area
    // (the controls hidden under a finger), so a drag begun on a control never turns the view.
    void touched(bool val);
    void slider_clicking_sound_fun();

    // Icon i shows exactly when i <= the rifle's Clip (one more than the loadout shows: the
    // round about to be chambered).
    void refresh_magazine_icons();
    // The read-out for `counter` units above the slider's minimum; none (unchanged) below it.
    static std::optional<std::string> zoom_readout(float counter);

private:
    // The touch holding the look area; none when a binding was called without one (then the
    // first touch on the screen drives the look while `touched_bool` is set).
    std::optional<int> look_touch;
};

} // namespace veltrane
