/*
 * Runs a sniper's visible fire and the player's health loss on two separate clocks. `Aim` starts
 * the muzzle cycle 5 s in if `enemy1` lives, while `update` starts the drain as soon as `Flag1` is
 * set and he is alive, then watches `PlayerHealth` for the failure.
 */
#include "game/levels/Level54Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level54Work::describe(TypeBuilder<Level54Work>& t) {
    using L = Level54Work;
    t.field("player", &L::player)
        .field("enemy1", &L::enemy1)
        .field("Flag1", &L::Flag1)
        .field("DeadFlag", &L::DeadFlag)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("gunshoot_point", &L::gunshoot_point)
        .field("bullet", &L::bullet)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile);
    describe_bullet_ranges(t);
    t.op("Aim", &L::Aim);
}

void Level54Work::awake() {
    if (const mission_briefing_script* briefing = mission_briefing_script::instance.get())
        player = briefing->player;
    // Set before the base `awake`, so the gun list and flash period are ready when it runs.
    cycle_guns = {"Enemy Gun1"};
    flash_period = 0.4f;
    ReturnFire::awake();
}

void Level54Work::start() {
    staging::set_bool(enemy1, "Rifle_Idle", true);
    invoke("Aim", aim_delay);
}

void Level54Work::Aim() {
    if (!staging::alive(enemy1)) return;
    if (SceneObject* sniper = Runtime::find_with_tag("floor"))
        staging::set_bool(Ref<SceneObject>(sniper), "Shoot", true);
    start_muzzle_cycle(1);
}

void Level54Work::update() {
    // Clearing `Flag1` keeps this to a single drain. From 100, 20 steps of 5 bring health to 0
    // after 10 s.
    if (Flag1 && staging::alive(enemy1)) {
        Flag1 = false;
        start_routine("Drain",
                      staging::run_down(PlayerHealth, damage, damage_period, damage_period));
    }
    // `DeadFlag` limits the report to one, and a mission already decided is left alone.
    if (player && PlayerHealth <= 0 && !DeadFlag && staging::no_decisive_shot()) {
        DeadFlag = true;
        if (GameStat* stat = mission::game_stat()) stat->FailFun3();
    }
}

void Level54Work::fire_projectile(Vec3 from) {
    fire_by_fields(*this, from);
}

VELTRANE_REGISTER(Level54Work)

} // namespace veltrane
