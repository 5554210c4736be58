/*
 * The enemy count decides each frame whether a step of fire is due, and the latch lets that step
 * through on alternate frames. The death test runs last, so a drain can be reported in its own
 * frame.
 */
#include "game/levels/Level5Work.h"

#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void Level5Work::describe(TypeBuilder<Level5Work>& t) {
    t.field("Flag", &Level5Work::Flag);
}

void Level5Work::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    // A missing counter reads as 0 enemies, which only arms the latch.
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
        // Keeps the latch armed for the change: when the count drops from 3 to 2, that frame fires
        // at once and the next one only re-arms.
        Flag = true;
    }
    report_death(false);
}

void Level5Work::fire_projectile(Vec3 from) {
    if (bullet_val == 1) spawn_projectile(Projectile, from, aim);
    // Only the first flash is sure to fire; after it about one attempt in forty does.
    bullet_val = Random::range(0, 40);
}

VELTRANE_REGISTER(Level5Work)

} // namespace veltrane
