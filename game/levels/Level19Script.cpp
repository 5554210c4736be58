/*
 * Sets off the scene-wide panic from a trigger volume that answers to one object name and then
 * disarms itself.
 */
#include "game/levels/Level19Script.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level19Script::describe(TypeBuilder<Level19Script>& t) {
    t.field("flag", &Level19Script::flag)
        .field("Enemy", &Level19Script::Enemy)
        .field("EnemyPath", &Level19Script::EnemyPath);
}

void Level19Script::on_trigger_enter(Collider& other) {
    if (!flag || other.object().name != "Real Target") return;
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->panic_fun();
    // Cleared even when there was no level instance to call, so a later entry does not try again.
    flag = false;
}

VELTRANE_REGISTER(Level19Script)

} // namespace veltrane
