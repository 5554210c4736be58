/*
 * Adds the player's own health and death to the escort base. The base's shooter cycles call
 * fire_projectile(), which draws on this script's bullet fields, and player_health() hands
 * PlayerHealth to the base classes. A derived mission calls report_death() and zoom_out() itself.
 */
#include "game/levels/EscortUnderFire.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/FPSInputControllerMobile.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void EscortUnderFire::describe(TypeBuilder<EscortUnderFire>& t) {
    using L = EscortUnderFire;
    t.field("Flag", &L::Flag)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("FailFlag", &L::FailFlag)
        .field("head_protect_tag", &L::head_protect_tag)
        .field("Flag1", &L::Flag1)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile)
        .field("alphacolor", &L::alphacolor);
    describe_bullet_ranges(t);
}

void EscortUnderFire::awake() {
    Flag = true;
    mission::show(head_protect_tag, false);
    EscortWork::awake();
}

void EscortUnderFire::start() {
    // Loaded field data may have replaced the default colour, so red is set again here.
    alphacolor.r = 1;
    mission::show(head_protect_tag, true);
}

// PlayerDeadFlag turns false on death, whatever its name suggests. With the rifle down FailFlag
// stays false, so a later call can still report the death.
void EscortUnderFire::report_death() {
    if (PlayerHealth > 0) return;
    PlayerDeadFlag = false;
    if (!FailFlag && Gun::Active) {
        FailFlag = true;
        if (GameStat* stat = mission::game_stat()) stat->MyFun5();
    }
}

void EscortUnderFire::zoom_out() {
    if (FPSInputControllerMobile* input = FPSInputControllerMobile::instance.get())
        if (Slider* zoom = input->zoom_slider.get()) zoom->set_value(zoom->min_value());
}

void EscortUnderFire::fire_projectile(Vec3 from) {
    fire_by_fields(*this, from);
}

VELTRANE_REGISTER(EscortUnderFire)

} // namespace veltrane
