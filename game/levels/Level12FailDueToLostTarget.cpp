/*
 * Stages the target's escape by car in two steps. MyFun12() opens the door and starts the
 * boarding; door_closes() follows after boarding_time and fails the mission if the target still
 * exists.
 */
#include "game/levels/Level12FailDueToLostTarget.h"

#include "engine/anim/RotationTween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level12FailDueToLostTarget::describe(TypeBuilder<Level12FailDueToLostTarget>& t) {
    using L = Level12FailDueToLostTarget;
    t.field("Door", &L::Door)
        .field("CarPath", &L::CarPath)
        .field("Target", &L::Target)
        .field("Level12Time", &L::Level12Time)
        .op("MyFun12", &L::MyFun12)
        .op("door_closes", &L::door_closes);
}

void Level12FailDueToLostTarget::MyFun12() {
    // With the target gone nothing is scheduled, so this route cannot fail the mission.
    if (!Target) return;
    if (RotationTween* door = Door ? Door->get_component<RotationTween>() : nullptr)
        door->play_forward();
    staging::set_bool(Target, "Entering Car", true);
    mission::show(CarPath, true);
    invoke("door_closes", boarding_time);
}

void Level12FailDueToLostTarget::door_closes() {
    if (RotationTween* door = Door ? Door->get_component<RotationTween>() : nullptr)
        door->play_backward();
    // The target is tested again because he may have been removed while boarding. The door closes
    // either way, but only a target still there counts as lost.
    if (!Target) return;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

VELTRANE_REGISTER(Level12FailDueToLostTarget)

} // namespace veltrane
