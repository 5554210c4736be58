/*
 * The fire step runs once: it clears `Flag` and sets `firing_`, which keeps the drain going in
 * later updates whatever the count then does. The death test comes after the drain, so it sees
 * this frame's health.
 */
#include "game/levels/Level9Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void Level9Work::describe(TypeBuilder<Level9Work>& t) {
    t.field("Flag", &Level9Work::Flag);
}

void Level9Work::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    // The count must be exactly 1 in some frame; a drop from 2 straight to 0 does not open fire.
    if (counter && counter->TotalEnemies == 1 && Flag) {
        // A survivor on his round stops to fire, so he faces the player while he shoots.
        for (SceneObject* shooter : Runtime::find_all_with_tag("Criminal"))
            if (auto* ai = shooter->get_component<Behaviour_AI>()) ai->idle_fun();
        open_fire(true);
        Flag = false;
        firing_ = true;
    }
    if (firing_) drain(PlayerHealth, PlayerDeadFlag, alphacolor, true);
    report_death(true);
}

void Level9Work::fire_projectile(Vec3 from) {
    // `bullet_val` is not rewritten here, so while it is 1 each call spawns a projectile.
    if (bullet_val == 1) spawn_projectile(Projectile, from, aim);
}

VELTRANE_REGISTER(Level9Work)

} // namespace veltrane
