/*
 * Registers SmokeEffect, with its rise speed as the one field added here.
 */
#include "engine/render/SmokeEffect.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SmokeEffect::describe(TypeBuilder<SmokeEffect>& t) {
    t.field("rise_speed", &SmokeEffect::rise_speed);
}

VELTRANE_REGISTER(SmokeEffect)

} // namespace veltrane
