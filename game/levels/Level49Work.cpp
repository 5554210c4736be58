/*
 * Adapts the inherited return-fire rules to six guns and a drain that shrinks with the enemy
 * count. `update` sets `ai_bool` before the base update runs, so being noticed counts in the same
 * frame, and `drain_under_fire` scales the base's step amounts.
 */
#include "game/levels/Level49Work.h"

#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/LevelAIScript.h"
#include "game/missions/MissionContext.h"
#include "game/weapon/Gun.h"

#include <algorithm>

namespace veltrane {

void Level49Work::describe(TypeBuilder<Level49Work>& t) {
    t.field("occupiers", &Level49Work::occupiers);
}

void Level49Work::awake() {
    Level27Work::awake();
    cycle_guns = {"Enemy Gun1", "Enemy Gun2", "Enemy Gun3",
                  "Enemy Gun4", "Enemy Gun5", "Enemy Gun6"};
}

void Level49Work::update() {
    if (flag1) {
        const Gun* rifle = Gun::instance.get();
        const LevelAIScript* detection = mission::level_ai();
        if ((rifle && rifle->bullets_fired > 0) || (detection && detection->enabled()))
            ai_bool = true;
    }
    Level27Work::update();
}

void Level49Work::drain_under_fire() {
    const EnemyCounter* counter = mission::enemy_counter();
    // Also keeps the division below from meeting zero.
    if (!counter || occupiers <= 0) return;
    // Three of six left gives a share of 0.5; a count above `occupiers` still gives 1.
    const float share = std::clamp(static_cast<float>(counter->TotalEnemies) / occupiers, 0.f, 1.f);
    // The shared step decides whether anything is drained at all (rifle view, bullet in flight).
    float health = PlayerHealth;
    Color overlay = alphacolor;
    // Health and overlay are passed as copies, so the full step is dropped and the scaled one
    // below applies.
    if (!drain(health, PlayerDeadFlag, overlay, true)) return;
    PlayerHealth -= drain_per_step * share;
    alphacolor.a = std::min(1.0f, alphacolor.a + overlay_per_step * share);
    paint_blood(alphacolor);
}

VELTRANE_REGISTER(Level49Work)

} // namespace veltrane
