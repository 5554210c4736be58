#pragma once
// The guided steps of a new player's first mission, one control at a time: zoom with the
// slider, aim by dragging until the view rests on the target, fire. Each step shows its control
// with an outline or arrow, types its hint and sends its analytics event, once per mission
// start. It starts switched off on the loader's object; the briefing's close or the opening's
// rifle-up switches it on, and its first enable is its creation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace veltrane {

class Text;

class TutorialLevel : public Behaviour {
    VELTRANE_COMPONENT(TutorialLevel, Behaviour)
public:
    Ref<SceneObject> ObjectOfTutorial; // the overlay
    Ref<SceneObject> controller_panel;
    Ref<SceneObject> RotationObject; // the aiming hint
    Ref<SceneObject> Slider;         // the zoom slider's object
    Ref<SceneObject> tutorial_handle_outline;
    Ref<SceneObject> StealthButton;
    Ref<SceneObject> FireButton;
    Ref<SceneObject> tutorial_firebtn_outline;
    Ref<SceneObject> Hand;
    Ref<SceneObject> StealthText;
    Ref<SceneObject> StealthArrow;
    Ref<SceneObject> scope;         // the scope overlay, shown while zoomed
    Ref<SceneObject> StealthCircle; // editor data only
    Ref<SceneObject> FireArrow;
    Ref<SceneObject> look_touch_pad;
    Ref<SceneObject> next_btn_rim;
    bool flag = false;     // the zoom step is not yet done
    bool flag_ray = false; // the aim step waits for the view to rest on the target
    bool flag2 = false;    // editor data only
    std::vector<Ref<Text>> texts_of_aniamtions; // hints: 0 zoom, 1 aim, 2 fire
    Ref<Text> text_to_animate;                  // the hint being typed
    std::vector<int32_t> fov_cam_zoom_gun;      // editor data only
    std::vector<Ref<SceneObject>> buttons_off;  // hidden at creation

    // Seconds per typed character of a hint.
    static constexpr float hint_wait = 0.05f;
    // The slider's value (minus the field of view) past which the zoom step is done.
    static constexpr float zoom_threshold = -24;
    static constexpr float aim_ray_length = 1500;

    static inline Ref<TutorialLevel> instance;

    static void describe(TypeBuilder<TutorialLevel>& t);

    void start() override;
    void update() override;
    void fixed_update() override;

    void StealthOn();

    void hide_controls_for_tutorial();
    void show_tutorial_object();
    void zoom_step();
    void aim_step();
    void fire_step();

private:
    void type_hint(int n);

    bool firing_ = false;           // the fire step is up and no round has decided the mission yet
    bool controls_waiting_ = false; // the controls wait for the briefing to close
};

} // namespace veltrane
