/*
 * Turns the first entry of the object named "Real Car" into a mission failure and ignores other
 * colliders.
 */
#include "game/levels/Level17Fail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level17Fail::describe(TypeBuilder<Level17Fail>& t) {
    t.field("flag", &Level17Fail::flag);
}

void Level17Fail::on_trigger_enter(Collider& other) {
    if (!flag || other.object().name != "Real Car") return;
    // Disarmed before the lookup, so the one report is spent even without a GameStat.
    flag = false;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

VELTRANE_REGISTER(Level17Fail)

} // namespace veltrane
