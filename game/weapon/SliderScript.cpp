#include "game/weapon/SliderScript.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SliderScript::describe(TypeBuilder<SliderScript>&) {}

VELTRANE_REGISTER(SliderScript)

} // namespace veltrane
