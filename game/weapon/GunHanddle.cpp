/*
 * Gathers the rifles under this object, equips one of them and passes the controls on to it. start
 * fills Guns and picks CurrentGun through SwitchGun. While CurrentGun is empty, the forwarding
 * methods do nothing.
 */
#include "game/weapon/GunHanddle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/state/Keys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void GunHanddle::describe(TypeBuilder<GunHanddle>& t) {
    t.field("FPScamera", &GunHanddle::FPScamera)
        .field("Guns", &GunHanddle::Guns)
        .field("GunIndex", &GunHanddle::GunIndex)
        .field("CurrentGun", &GunHanddle::CurrentGun)
        .op("Shoot", &GunHanddle::Shoot)
        .op("ZoomToggle", &GunHanddle::ZoomToggle)
        .op("HoldBreath", &GunHanddle::HoldBreath)
        .op("SwitchGun", &GunHanddle::SwitchGun);
}

void GunHanddle::start() {
    GunIndex = Prefs::get_int(keys::gun);
    Guns.clear();
    for (Gun* gun : object().get_components_in_children<Gun>(true)) {
        Guns.emplace_back(gun);
        gun->NormalCamera = FPScamera;
        // The field of view is taken once, at start; a later change of the camera is not passed on
        // from here.
        if (FPScamera) gun->fovTemp = FPScamera->field_of_view;
    }
    SwitchGun(GunIndex);
}

void GunHanddle::SwitchGun(int index) {
    for (const Ref<Gun>& gun : Guns)
        if (gun) gun->SetActive(false);
    // Cleared before the range check, so an index that fits no rifle, such as 3 with three rifles,
    // leaves nothing equipped instead of a rifle that is switched off.
    CurrentGun = nullptr;
    if (index < 0 || index >= static_cast<int>(Guns.size()) || !Guns[static_cast<size_t>(index)])
        return;
    CurrentGun = Guns[static_cast<size_t>(index)];
    CurrentGun->SetActive(true);
}

void GunHanddle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::ZoomToggle(float val) {
    if (CurrentGun) CurrentGun->ZoomToggle(val);
}

void GunHanddle::HoldBreath(int val) {
    if (CurrentGun && CurrentGun->FPSmotor)
        CurrentGun->FPSmotor->breathHolderValtarget = static_cast<float>(val);
}

VELTRANE_REGISTER(GunHanddle)

} // namespace veltrane
