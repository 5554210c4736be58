/*
 * Counts projectiles entering the trigger and removes them, stamping the time that hit_within
 * later compares with the clock.
 */
#include "game/characters/PlayerCube.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/weapon/bulet_projectile_move.h"

namespace veltrane {

void PlayerCube::describe(TypeBuilder<PlayerCube>& t) {
    t.field("hits", &PlayerCube::hits).field("last_hit_time", &PlayerCube::last_hit_time);
}

void PlayerCube::on_trigger_enter(Collider& other) {
    SceneObject& projectile = other.object();
    if (!projectile.get_component<bulet_projectile_move>()) return;
    ++hits;
    last_hit_time = static_cast<float>(Time::time);
    Runtime::destroy(&projectile);
}

bool PlayerCube::hit_within(float seconds) const {
    // The sign test keeps the initial -1 from passing as a hit: at time 0.5 with a 2 s window, 0.5
    // - (-1) = 1.5 would fit.
    return last_hit_time >= 0 && static_cast<float>(Time::time) - last_hit_time <= seconds;
}

VELTRANE_REGISTER(PlayerCube)

} // namespace veltrane
