/*
 * Registers MuzzleFlash and describes no fields of its own.
 */
#include "engine/render/MuzzleFlash.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void MuzzleFlash::describe(TypeBuilder<MuzzleFlash>& t) {
    (void)t;
}

VELTRANE_REGISTER(MuzzleFlash)

} // namespace veltrane
