/*
 * Steps a new player through the opening by timer and tap. awake() starts the hand clip and
 * schedules the freeze, the freeze waits for SetTimeScaleOne(), and that schedules gun_up(), which
 * swaps the cameras and enables the guide. The stop is made with the global time scale, so it
 * halts the whole game and not just this script.
 */
#include "game/levels/HandAnimationScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/levels/TutorialLevel.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

void HandAnimationScript::describe(TypeBuilder<HandAnimationScript>& t) {
    using H = HandAnimationScript;
    t.field("HandAnimationCamera", &H::HandAnimationCamera)
        .field("HandAnimationObject", &H::HandAnimationObject)
        .field("GunViewCamera", &H::GunViewCamera)
        .field("SlideButton", &H::SlideButton)
        .field("SlideCircle", &H::SlideCircle)
        .field("BlackShade", &H::BlackShade)
        .field("ZoomSlider", &H::ZoomSlider)
        .field("TapAnywhere", &H::TapAnywhere)
        .field("TargetImage", &H::TargetImage)
        .field("ImagesOfTarget", &H::ImagesOfTarget)
        .field("gun_on_for_crosshair", &H::gun_on_for_crosshair);
    t.op("SetTimeScaleOne", &H::SetTimeScaleOne)
        .op("freeze_on_prompt", &H::freeze_on_prompt)
        .op("gun_up", &H::gun_up);
}

// Both stored values must be 0; either one being set rules the opening out.
bool HandAnimationScript::first_run() {
    return Prefs::get_int(keys::user) == 0 && Prefs::get_int(keys::Tutorial_lvl1) == 0;
}

void HandAnimationScript::awake() {
    instance = ref(this);
    gun_on_for_crosshair = false;
    // Returning here leaves the freeze unscheduled, and gun_on_for_crosshair stays false unless
    // gun_up() is called some other way.
    if (!first_run()) {
        // A returning player's mission would otherwise stop behind the prompt.
        mission::show(HandAnimationCamera, false);
        mission::show(HandAnimationObject, false);
        mission::show(TapAnywhere, false);
        return;
    }
    if (TargetImage)
        if (auto* image = TargetImage->get_component<Image>())
            if (const std::string* photo = mission::at(ImagesOfTarget, mission::campaign_level()))
                image->sprite = *photo;
    if (HandAnimationObject)
        if (auto* clips = HandAnimationObject->get_component<ClipPlayer>())
            clips->play("HandAnimation", 0.5f);
    invoke("freeze_on_prompt", 1.5f);
}

void HandAnimationScript::freeze_on_prompt() {
    // From here scaled timers stand still, so only an input such as the tap can move the opening
    // on.
    Time::time_scale = 0;
    // Enabled only now, so the button cannot take a tap before the freeze.
    if (SlideButton) SlideButton->interactable = true;
    mission::show(TapAnywhere, true);
}

void HandAnimationScript::SetTimeScaleOne() {
    // At a scale of 0 the 2 s below would never pass.
    Time::time_scale = 1;
    mission::show(TapAnywhere, false);
    // Hiding the button keeps a second tap from scheduling gun_up() again.
    if (SlideButton) SlideButton->object().set_active(false);
    invoke("gun_up", 2);
}

void HandAnimationScript::gun_up() {
    mission::show(BlackShade, true);
    mission::show(GunViewCamera, true);
    mission::show(HandAnimationCamera, false);
    mission::show(HandAnimationObject, false);
    const int gun = Prefs::get_int(keys::gun);
    // The stored gun picks the tag: 0 looks for "gun_used2", any other value for "gun_used".
    if (SceneObject* model = Runtime::find_with_tag(gun != 0 ? "gun_used" : "gun_used2"))
        if (auto* clips = model->get_component<ClipPlayer>()) clips->play("StartGunAnimation");
    if (ZoomSlider) ZoomSlider->interactable = true;
    gun_on_for_crosshair = true;
    // Tests the Tutorial key where first_run() tests the user key, so a player can see the opening
    // and still get no guided steps.
    if (Prefs::get_int(keys::Tutorial) == 0 && Prefs::get_int(keys::Tutorial_lvl1) == 0)
        if (auto* guide = get_component<TutorialLevel>()) guide->set_enabled(true);
}

VELTRANE_REGISTER(HandAnimationScript)

} // namespace veltrane
