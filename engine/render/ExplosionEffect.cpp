/*
 * Registers the explosion's type; its describe adds no fields.
 */
#include "engine/render/ExplosionEffect.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void ExplosionEffect::describe(TypeBuilder<ExplosionEffect>& t) {
    (void)t;
}

VELTRANE_REGISTER(ExplosionEffect)

} // namespace veltrane
