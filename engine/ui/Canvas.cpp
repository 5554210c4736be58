/*
 * Registers the canvas component and names its sorting and keyboard fields for the type system; no
 * drawing happens here.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sorting_order", &Canvas::sorting_order)
        .field("override_sorting", &Canvas::override_sorting)
        .field("keyboard_navigation", &Canvas::keyboard_navigation);
}

VELTRANE_REGISTER(Canvas)

} // namespace veltrane
