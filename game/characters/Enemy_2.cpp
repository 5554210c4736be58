/*
 * Registers the variant; patrol, chase and firing all run in Enemy.
 */
#include "game/characters/Enemy_2.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Enemy_2::describe(TypeBuilder<Enemy_2>&) {}

VELTRANE_REGISTER(Enemy_2)

} // namespace veltrane
