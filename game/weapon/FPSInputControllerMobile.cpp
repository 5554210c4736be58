#include "game/weapon/FPSInputControllerMobile.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/GunHanddle.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void FPSInputControllerMobile::describe(TypeBuilder<FPSInputControllerMobile>& t) {
    using F = FPSInputControllerMobile;
    t.field("gunHanddle", &F::gunHanddle)
        .field("FPSmotor", &F::FPSmotor)
        .field("TouchSensMult", &F::TouchSensMult)
        .field("fpscontroler", &F::fpscontroler)
        .field("holdbreath_button", &F::holdbreath_button)
        .field("holdbreath_circle", &F::holdbreath_circle)
        .field("stealth_bool", &F::stealth_bool)
        .field("pointer_x", &F::pointer_x)
        .field("pointer_y", &F::pointer_y)
        .field("touched_bool", &F::touched_bool)
        .field("bullet_images", &F::bullet_images)
        .field("counter", &F::counter)
        .field("scope_on_off_sound_bool", &F::scope_on_off_sound_bool)
        .field("breathin_sound_bool", &F::breathin_sound_bool);
    t.op("Shoot", &F::Shoot)
        .op("Holdbreath", &F::Holdbreath)
        .op("hold_breath_normal", &F::hold_breath_normal)
        .op("touched", &F::touched)
        .op("slider_clicking_sound_fun", &F::slider_clicking_sound_fun);
}

void FPSInputControllerMobile::awake() {
    instance = this;
    if (!gunHanddle) gunHanddle = get_component<GunHanddle>();
    if (!FPSmotor) FPSmotor = get_component<FPSController>();
}

std::optional<std::string> FPSInputControllerMobile::zoom_readout(float counter) {
    const int n = static_cast<int>(counter); // toward zero
    if (n < 0) return std::nullopt;
    if (n == 0) return "0x";
    if (n <= 20) return "2x";
    if (n <= 40) return "3x";
    return "4x";
}

void FPSInputControllerMobile::refresh_magazine_icons() {
    const Gun* gun = gunHanddle ? gunHanddle->CurrentGun.get() : nullptr;
    if (!gun) return;
    for (size_t i = 0; i < bullet_images.size(); ++i)
        if (bullet_images[i]) bullet_images[i]->set_active(static_cast<int>(i) <= gun->Clip);
}

void FPSInputControllerMobile::Shoot() {
    if (gunHanddle) gunHanddle->Shoot();
    refresh_magazine_icons();
}

void FPSInputControllerMobile::Holdbreath(float val) {
    if (fpscontroler) fpscontroler->breathHolderValtarget = val;
    stealth_bool = true;
    // The button stops taking taps for the 6 s, with buttons.
    invoke("hold_breath_normal", 6);
}

void FPSInputControllerMobile::hold_breath_normal() {
    if (fpscontroler) fpscontroler->breathHolderValtarget = 1;
    stealth_bool = false;
    // The countdown image refills and the button takes taps again, with the interface.
}

void FPSInputControllerMobile::update() {
    // The countdown's fill, the slider's zoom (its value, `counter` and the read-out) and the
    // scope and breathing sounds follow with the interface and sound.
    if (FPSmotor) FPSmotor->mouseDirection = Vec2{pointer_x, pointer_y} * TouchSensMult;
}

VELTRANE_REGISTER(FPSInputControllerMobile)

} // namespace veltrane
