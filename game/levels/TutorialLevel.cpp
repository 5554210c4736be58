/*
 * Leads the player through zoom, aim and fire by switching controls on and off and typing a hint
 * for each step. start schedules the opening by delays; after zoom_step, update watches the slider
 * and schedules aim_step, which arms the ray test in fixed_update, and a ray that meets an object
 * tagged "floor" leads to fire_step. `flag`, `flag_ray` and `firing_` say which test is live, and
 * each is cleared once its test has passed. Apart from this chain, update shows the control panel
 * that start held back for an open briefing.
 */
#include "game/levels/TutorialLevel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/missions/mission_initial_work.h"
#include "game/state/Keys.h"
#include "game/ui/Typewriter.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"

namespace veltrane {

namespace {
// No briefing script counts as no open briefing, so the panel is then shown at once.
bool briefing_open() {
    const mission_briefing_script* loader = mission_briefing_script::instance.get();
    return loader && loader->briefing_bool;
}
} // namespace

void TutorialLevel::describe(TypeBuilder<TutorialLevel>& t) {
    using T = TutorialLevel;
    t.field("ObjectOfTutorial", &T::ObjectOfTutorial)
        .field("controller_panel", &T::controller_panel)
        .field("RotationObject", &T::RotationObject)
        .field("Slider", &T::Slider)
        .field("tutorial_handle_outline", &T::tutorial_handle_outline)
        .field("StealthButton", &T::StealthButton)
        .field("FireButton", &T::FireButton)
        .field("tutorial_firebtn_outline", &T::tutorial_firebtn_outline)
        .field("Hand", &T::Hand)
        .field("StealthText", &T::StealthText)
        .field("StealthArrow", &T::StealthArrow)
        .field("scope", &T::scope)
        .field("StealthCircle", &T::StealthCircle)
        .field("FireArrow", &T::FireArrow)
        .field("look_touch_pad", &T::look_touch_pad)
        .field("next_btn_rim", &T::next_btn_rim)
        .field("flag", &T::flag)
        .field("flag_ray", &T::flag_ray)
        .field("flag2", &T::flag2)
        .field("texts_of_aniamtions", &T::texts_of_aniamtions)
        .field("text_to_animate", &T::text_to_animate)
        .field("fov_cam_zoom_gun", &T::fov_cam_zoom_gun)
        .field("buttons_off", &T::buttons_off);
    t.op("StealthOn", &T::StealthOn)
        .op("hide_controls_for_tutorial", &T::hide_controls_for_tutorial)
        .op("show_tutorial_object", &T::show_tutorial_object)
        .op("zoom_step", &T::zoom_step)
        .op("aim_step", &T::aim_step)
        .op("fire_step", &T::fire_step);
}

void TutorialLevel::start() {
    instance = ref(this);
    // Arms the zoom test over any value the registered field was given.
    flag = true;
    flag2 = true;
    // The rifle can come up while the briefing is still being read; its read-outs would then
    // sit over the briefing text.
    if (briefing_open())
        controls_waiting_ = true;
    else
        mission::show(controller_panel, true);
    // Both keys must be 0; otherwise no step is scheduled here and the look pad is left as it was.
    if (Prefs::get_int(keys::level_num) == 0 && Prefs::get_int(keys::user) == 0) {
        // The order of the delays matters: the controls go at 0.2 s, the tutorial object comes at
        // 1.5 s, and zoom_step follows 0.5 s later, about 2 s in, bringing back the slider that
        // was hidden here.
        invoke("hide_controls_for_tutorial", 0.2f);
        invoke("show_tutorial_object", 1.5f);
        mission::show(look_touch_pad, false);
    }
    for (const Ref<SceneObject>& o : buttons_off)
        mission::show(o, false);
}

void TutorialLevel::hide_controls_for_tutorial() {
    mission::show(RotationObject, false);
    mission::show(Slider, false);
    mission::show(StealthButton, false);
    mission::show(FireButton, false);
}

void TutorialLevel::show_tutorial_object() {
    mission::show(ObjectOfTutorial, true);
    invoke("zoom_step", 0.5f);
}

void TutorialLevel::zoom_step() {
    mission::show(Slider, true);
    mission::show(Hand, true);
    mission::show(tutorial_handle_outline, true);
    type_hint(0);
    Analytics::log_event("Level_tutorial_zoom_v56", "zoom", 1);
}

void TutorialLevel::update() {
    // Shows the panel in the first update that finds the briefing closed; clearing the flag keeps
    // later updates from showing it again.
    if (controls_waiting_ && !briefing_open()) {
        controls_waiting_ = false;
        mission::show(controller_panel, true);
    }
    // Once the rifle stops taking shots the hints would only show through the result panels.
    if (firing_ && !Gun::Active) {
        firing_ = false;
        mission::show(ObjectOfTutorial, false);
    }
    if (!flag || !scope || !scope->active_in_hierarchy() || !Slider) return;
    // The type is qualified because the member `Slider` hides its name inside this class.
    const auto* slider = Slider->get_component<veltrane::Slider>();
    // The value has to be above the threshold; one exactly on it does not pass.
    if (!slider || !(slider->value() > zoom_threshold)) return;
    invoke("aim_step", 0.1f);
    if (const mission_briefing_script* loader = mission_briefing_script::instance.get())
        if (loader->mylevel)
            if (auto* level = loader->mylevel->get_component<mission_initial_work>())
                level->turn_on_indicator_for_tutorialvl1();
    // Cleared in the frame that schedules aim_step; otherwise the updates during its 0.1 s delay
    // would schedule it again.
    flag = false;
}

void TutorialLevel::aim_step() {
    // The ray test waits for this step, so a view already on the target still gets the aim
    // step (and its event) before the fire step.
    flag_ray = true;
    mission::show(look_touch_pad, true);
    mission::show(Hand, false);
    mission::show(Slider, false);
    mission::show(RotationObject, true);
    type_hint(1);
    Analytics::log_event("Level_tutorial_aim_v56", "aim", 1);
}

void TutorialLevel::fixed_update() {
    if (!flag_ray) return;
    // The aiming camera; while it is off (briefing, bullet camera) nothing is cast.
    Camera* camera = nullptr;
    if (const FPSController* controller = FPSController::instance.get())
        camera = controller->FPSCamera.get();
    // Falls back to the main camera when there is no controller or it names no camera. A
    // controller camera that is merely off is not replaced, so the next test ends this pass.
    if (!camera) camera = Camera::main();
    if (!camera || !camera->is_active_and_enabled()) return;
    const Transform& eye = camera->transform();
    const auto hit = Physics::raycast(eye.position(), eye.forward(), aim_ray_length);
    // A miss or another tag leaves `flag_ray` set, so the ray is cast again on the next fixed
    // update.
    if (!hit || !hit->object || hit->object->tag != "floor") return;
    // Cleared as the step is taken, so the fire step and its event are not repeated by the next
    // fixed update.
    flag_ray = false;
    fire_step();
}

void TutorialLevel::fire_step() {
    mission::show(RotationObject, false);
    mission::show(FireButton, true);
    mission::show(FireArrow, true);
    mission::show(tutorial_firebtn_outline, true);
    mission::show(next_btn_rim, true);
    // Hands over to update, which hides the tutorial object as soon as it finds `Gun::Active`
    // false, even if that is the very next update.
    firing_ = true;
    type_hint(2);
    Analytics::log_event("Level_tutorial_shoot_v56", "shoot", 1);
}

// Stands outside the zoom, aim and fire chain as a named operation. It leaves the step flags
// alone, so a test that is live goes on.
void TutorialLevel::StealthOn() {
    mission::show(Slider, false);
    mission::show(Hand, false);
    mission::show(FireButton, false);
    mission::show(StealthArrow, true);
    mission::show(StealthText, true);
}

void TutorialLevel::type_hint(int n) {
    // The old routine is stopped before `text_to_animate` changes, so a hint still being typed
    // does not run on beside the new one. This happens even when step `n` has no text.
    stop_routine("typewriter_Effect_tutorial");
    const Ref<Text>* hint = mission::at(texts_of_aniamtions, n);
    if (!hint) return;
    text_to_animate = *hint;
    start_routine("typewriter_Effect_tutorial", typewriter(text_to_animate, hint_wait));
}

VELTRANE_REGISTER(TutorialLevel)

} // namespace veltrane
