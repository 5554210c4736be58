/*
 * Registers the fire's type; its describe adds no fields.
 */
#include "engine/render/FireEffect.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void FireEffect::describe(TypeBuilder<FireEffect>& t) {
    (void)t;
}

VELTRANE_REGISTER(FireEffect)

} // namespace veltrane
