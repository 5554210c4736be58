/*
 * Starts the guards' return fire, drains the player's health and reports his death. update watches
 * for either trigger, starts the panic at once and delays ShooterFire by a second, then calls the
 * drain on each frame from the trigger on. flag1 and DeadFlag keep the count rule and the death
 * report to one firing each.
 */
#include "game/levels/Level27Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level27Work::describe(TypeBuilder<Level27Work>& t) {
    using L = Level27Work;
    t.field("BlueShirt", &L::BlueShirt)
        .field("GreyShirt", &L::GreyShirt)
        .field("Black", &L::Black)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("flag1", &L::flag1)
        .field("flag2", &L::flag2)
        .field("ai_bool", &L::ai_bool)
        .field("DeadFlag", &L::DeadFlag)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile)
        .field("alphacolor", &L::alphacolor);
    describe_bullet_ranges(t);
    t.op("ShooterFire", &L::ShooterFire);
}

void Level27Work::awake() {
    instance = ref(this);
    alphacolor.r = 1;
    flag1 = true;
    ReturnFire::awake();
}

void Level27Work::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    // ai_bool is not tied to flag1: set after the count rule has fired, it schedules the fire and
    // the panic once more.
    if ((flag1 && counter && counter->TotalEnemies == 2) || ai_bool) {
        flag1 = false;
        ai_bool = false;
        invoke("ShooterFire", 1);
        if (mission_initial_work* level = mission_initial_work::instance.get()) level->panic_fun();
    }
    // Tests flag1 after the block above, so the drain is first called in the very frame of the
    // trigger, ahead of the delayed fire.
    if (!flag1) drain_under_fire();
    if (PlayerHealth <= 0) {
        PlayerDeadFlag = false;
        // Health stays at or below 0 on later frames, so this separate flag limits the report to
        // the first.
        if (DeadFlag) {
            DeadFlag = false;
            if (GameStat* stat = mission::game_stat()) stat->FailFun3();
        }
    }
}

void Level27Work::drain_under_fire() {
    drain(PlayerHealth, PlayerDeadFlag, alphacolor, true);
}

void Level27Work::ShooterFire() {
    // Goes by tag, not by the named fields; tagged objects without a Behaviour_AI are passed over.
    for (SceneObject* shooter : Runtime::find_all_with_tag("Criminal"))
        if (auto* ai = shooter->get_component<Behaviour_AI>()) ai->idle_fun();
    open_fire();
}

void Level27Work::fire_projectile(Vec3 from) {
    fire_by_fields(*this, from);
}

VELTRANE_REGISTER(Level27Work)

} // namespace veltrane
