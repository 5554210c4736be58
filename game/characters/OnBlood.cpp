/*
 * Registers the decal's settings and `MyFun`, the step that start() schedules after `Time`
 * seconds.
 */
#include "game/characters/OnBlood.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void OnBlood::describe(TypeBuilder<OnBlood>& t) {
    t.field("Time", &OnBlood::Time).field("blood", &OnBlood::blood).op("MyFun", &OnBlood::MyFun);
}

VELTRANE_REGISTER(OnBlood)

} // namespace veltrane
