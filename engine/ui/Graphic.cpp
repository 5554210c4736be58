/*
 * Registers the colour and pointer-catching fields that images and texts share.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
}

VELTRANE_REGISTER(Graphic)

} // namespace veltrane
