/*
 * Reads the zoom slider every frame and updates the glide effect, the fire button and the zoom
 * text from it. Dummy remembers the previous state, so that leaving the zoom schedules
 * disable_glide once and not on every frame.
 */
#include "game/weapon/MyZoomScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"
#include "game/weapon/CameraZoominEffect.h"
#include "game/weapon/Gun.h"
#include "game/weapon/level_loading.h"

#include <cmath>
#include <string>

namespace veltrane {

void MyZoomScript::describe(TypeBuilder<MyZoomScript>& t) {
    t.field("MyGuns", &MyZoomScript::MyGuns)
        .field("Gun", &MyZoomScript::Gun)
        .field("ZoomSlider", &MyZoomScript::ZoomSlider)
        .field("GunView", &MyZoomScript::GunView)
        .field("ZoomingText", &MyZoomScript::ZoomingText)
        .field("ZoomImage", &MyZoomScript::ZoomImage)
        .field("Scr", &MyZoomScript::Scr)
        .field("Scr1", &MyZoomScript::Scr1)
        .field("Dummy", &MyZoomScript::Dummy)
        .field("FireButton", &MyZoomScript::FireButton)
        .op("disable_glide", &MyZoomScript::disable_glide);
}

void MyZoomScript::start() {
    if (const Ref<SceneObject>* rifle = mission::at(MyGuns, Prefs::get_int(keys::gun));
        rifle && *rifle)
        Gun = ref((*rifle)->get_component<veltrane::Gun>());
}

void MyZoomScript::update() {
    if (!ZoomSlider) return;
    const float value = ZoomSlider->value();
    // Zoom alone is not enough: without Scr, or with its ReloadFlag down, the frame is handled as
    // not zoomed.
    if (value > 0 && Scr && Scr->ReloadFlag) {
        if (Scr1) Scr1->set_enabled(true);
        Dummy = 1;
        if (Prefs::get_int(keys::Tutorial_lvl1) == 1) mission::show(FireButton, true);
    } else {
        mission::show(FireButton, false);
        // Dummy is 1 just on the first frame after zooming; the next line sets 2, which stops
        // further scheduling. If the zoom returns within the half second, the pending call still
        // switches Scr1 off, and the next update switches it on again.
        if (Dummy == 1) invoke("disable_glide", 0.5f);
        Dummy = 2;
    }
    if (value != 0) {
        // Rounded up to a whole number, so 2.3 reads "3x" and 0.3 reads "1x".
        if (ZoomingText)
            ZoomingText->text = std::to_string(static_cast<int>(std::ceil(value))) + "x";
    } else {
        mission::show(ZoomImage, false);
        if (ZoomingText) ZoomingText->text.clear();
    }
}

void MyZoomScript::disable_glide() {
    if (Scr1) Scr1->set_enabled(false);
}

VELTRANE_REGISTER(MyZoomScript)

} // namespace veltrane
