/*
 * Registers `turn` under the name that start passes to invoke, and sets an absolute yaw of 90
 * degrees.
 */
#include "game/levels/RotateCaneraOf11.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void RotateCaneraOf11::describe(TypeBuilder<RotateCaneraOf11>& t) {
    t.op("turn", &RotateCaneraOf11::turn);
}

void RotateCaneraOf11::turn() {
    transform().set_euler_angles({0, 90, 0});
}

VELTRANE_REGISTER(RotateCaneraOf11)

} // namespace veltrane
