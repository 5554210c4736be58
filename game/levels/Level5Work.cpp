#include "game/levels/Level5Work.h"

#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level5Work::describe(TypeBuilder<Level5Work>& t) {
    using L = Level5Work;
    t.field("Flag", &L::Flag)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("FailFlag", &L::FailFlag)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile)
        .field("alphacolor", &L::alphacolor);
}

void Level5Work::awake() {
    alphacolor.r = 1;
    ReturnFire::awake();
}

void Level5Work::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    const int count = counter ? counter->TotalEnemies : 0;
    if (count == 1 || count == 2) {
        if (Flag) {
            Flag = false;
            open_fire();
            drain(PlayerHealth, PlayerDeadFlag, alphacolor, false);
        } else {
            Flag = true;
        }
    } else {
        Flag = true;
    }
    if (PlayerHealth <= 0) {
        PlayerDeadFlag = false;
        if (FailFlag) {
            FailFlag = false;
            if (GameStat* stat = mission::game_stat()) stat->MyFun5();
        }
    }
}

void Level5Work::fire_projectile(Vec3 from) {
    if (bullet_val == 1) spawn_projectile(Projectile, from, aim);
    // Only the first flash is sure to fire; after it about one attempt in forty does.
    bullet_val = Random::range(0, 40);
}

VELTRANE_REGISTER(Level5Work)

} // namespace veltrane
