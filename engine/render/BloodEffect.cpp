/*
 * Registers the effect type and describes no fields of its own.
 */
#include "engine/render/BloodEffect.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void BloodEffect::describe(TypeBuilder<BloodEffect>& t) {
    (void)t;
}

VELTRANE_REGISTER(BloodEffect)

} // namespace veltrane
