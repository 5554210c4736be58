/*
 * Keeps the player's side of the fight for the levels that derive from it, whose updates call
 * report_death after draining his health.
 */
#include "game/levels/PlayerUnderFire.h"

#include "engine/core/TypeBuilder.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void PlayerUnderFire::describe(TypeBuilder<PlayerUnderFire>& t) {
    using L = PlayerUnderFire;
    t.field("PlayerHealth", &L::PlayerHealth)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("FailFlag", &L::FailFlag)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile)
        .field("alphacolor", &L::alphacolor);
}

void PlayerUnderFire::awake() {
    // Red is forced to 1 over any value the registered field was given.
    alphacolor.r = 1;
    ReturnFire::awake();
}

void PlayerUnderFire::report_death(bool need_rifle_view) {
    if (PlayerHealth > 0) return;
    PlayerDeadFlag = false;
    // When the rifle view is needed but down, `FailFlag` stays set, so a later call can still
    // report the death.
    if (FailFlag && (Gun::Active || !need_rifle_view)) {
        FailFlag = false;
        if (GameStat* stat = mission::game_stat()) stat->MyFun5();
    }
}

VELTRANE_REGISTER(PlayerUnderFire)

} // namespace veltrane
