/*
 * Registers the impact's type and exposes its spark switch to data.
 */
#include "engine/render/ImpactEffect.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void ImpactEffect::describe(TypeBuilder<ImpactEffect>& t) {
    t.field("sparks", &ImpactEffect::sparks);
}

VELTRANE_REGISTER(ImpactEffect)

} // namespace veltrane
