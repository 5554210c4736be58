/*
 * Lists the marker's fields under their data names and registers the type; there is no drawing or
 * per-frame code here.
 */
#include "engine/render/Billboard.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Billboard::describe(TypeBuilder<Billboard>& t) {
    t.field("sprite", &Billboard::sprite)
        .field("color", &Billboard::color)
        .field("size", &Billboard::size)
        .field("spin_degrees_per_second", &Billboard::spin_degrees_per_second);
}

VELTRANE_REGISTER(Billboard)

} // namespace veltrane
