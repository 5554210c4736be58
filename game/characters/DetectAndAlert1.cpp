/*
 * Registers the one-shot detector; the sensing itself runs in DetectAndAlert.
 */
#include "game/characters/DetectAndAlert1.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void DetectAndAlert1::describe(TypeBuilder<DetectAndAlert1>&) {}

VELTRANE_REGISTER(DetectAndAlert1)

} // namespace veltrane
