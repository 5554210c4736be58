/*
 * Applies the mission's rifle settings in two steps. start derives the slider limit, sway and red
 * dot through loadout, which works on a plain Stage and touches no scene object. A second later
 * the timed calls handle the magazine icons and size, which need the rifle that GunHanddle has
 * equipped by then and do nothing without one.
 */
#include "game/weapon/UpgradationWorkOnLevels.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/missions/MissionContext.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"

namespace veltrane {

void UpgradationWorkOnLevels::describe(TypeBuilder<UpgradationWorkOnLevels>& t) {
    using U = UpgradationWorkOnLevels;
    t.field("ZoomSlider", &U::ZoomSlider)
        .field("RedDot", &U::RedDot)
        .field("bullet_images", &U::bullet_images)
        .field("fpscontroller", &U::fpscontroller)
        .field("gunhanddle", &U::gunhanddle)
        .op("BulletCountWork", &U::BulletCountWork)
        .op("gun_bullets_values_", &U::gun_bullets_values_);
}

// Picks the limits in order of tutorial progress. Combinations that match no branch leave
// slider_maximum empty, and start then keeps the scene's value. With tutorial_lvl3 at 1, gun 0,
// scope 1 and level_num 12, the result is a maximum of -3 with the red dot on.
UpgradationWorkOnLevels::Loadout UpgradationWorkOnLevels::loadout(const Stage& s) {
    Loadout l;
    if (s.tutorial_lvl3 == 0) {
        if (s.tutorial_lvl1 == 0)
            l.slider_maximum = -8, l.no_sway = true;
        else if (s.tutorial_lvl1 == 1 && (s.tutorial_lvl2 == 0 || s.tutorial_lvl2 == 1))
            l.slider_maximum = -5, l.no_sway = true;
    } else if (s.tutorial_lvl3 == 1) {
        // The scope level counts for rifle 0 alone; higher rifles get -1 whatever is stored, and a
        // negative gun gets no limit.
        if (s.gun > 0)
            l.slider_maximum = -1;
        else if (s.gun == 0) {
            switch (s.scope) {
            case 0:
                l.slider_maximum = -5;
                break;
            case 1:
                l.slider_maximum = s.level_num <= 9 ? -4.0f : -3.0f;
                break;
            case 2:
                l.slider_maximum = -2;
                break;
            case 3:
                l.slider_maximum = -1;
                break;
            default:
                break; // a scope level outside 0..3 matches no row
            }
        }
        // The red dot goes with a matched row, so an unknown scope level brings neither.
        l.red_dot = l.slider_maximum.has_value();
    }
    // Applied last and on top of the tutorial result, so this mode removes the sway at every
    // stage.
    if (s.mode == brave_heart_mode) l.no_sway = true;
    return l;
}

void UpgradationWorkOnLevels::start() {
    instance = ref(this);
    // Both at 1 s, in this order, so the first icon refresh sees the scene's magazine size.
    invoke("BulletCountWork", 1);
    // BulletCountWork has to be called again before the icons follow the size set here.
    invoke("gun_bullets_values_", 1);
    const Loadout l = loadout(
        {Prefs::get_int(keys::Tutorial_lvl1), Prefs::get_int(keys::Tutorial_lvl2),
         Prefs::get_int(keys::Tutorial_lvl3), Prefs::get_int(keys::gun),
         Prefs::get_int(keys::GunScope1), Prefs::get_int(keys::level_num), mission::game_mode()});
    if (l.slider_maximum && ZoomSlider)
        if (auto* slider = ZoomSlider->get_component<Slider>())
            slider->set_max_value(*l.slider_maximum);
    // Sway is just switched off; without no_sway the controller keeps its own noise values.
    if (l.no_sway && fpscontroller) fpscontroller->noiseX = fpscontroller->noiseY = 0;
    if (l.red_dot) mission::show(RedDot, true);
}

void UpgradationWorkOnLevels::BulletCountWork() {
    const Gun* gun = gunhanddle ? gunhanddle->CurrentGun.get() : nullptr;
    if (!gun) return;
    // Icons below ClipSize are on and the rest off: with a size of 2 and three icons, 0 and 1 show
    // and 2 is hidden.
    for (size_t i = 0; i < bullet_images.size(); ++i)
        if (bullet_images[i]) bullet_images[i]->set_active(static_cast<int>(i) < gun->ClipSize);
}

std::optional<int> UpgradationWorkOnLevels::magazine_size(int gun) {
    if (gun < 0) return std::nullopt;
    return gun == 0 ? 2 : 3;
}

void UpgradationWorkOnLevels::gun_bullets_values_() {
    Gun* gun = gunhanddle ? gunhanddle->CurrentGun.get() : nullptr;
    if (!gun) return;
    // A negative stored rifle has no size, so ClipSize stays as the scene set it.
    if (const std::optional<int> size = magazine_size(Prefs::get_int(keys::gun)))
        gun->ClipSize = *size;
}

VELTRANE_REGISTER(UpgradationWorkOnLevels)

} // namespace veltrane
