/*
 * Registers the component and describes its three binding lists by name, so data can fill them;
 * nothing here runs them.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/BindingOps.h"

namespace veltrane {

void PointerEvents::describe(TypeBuilder<PointerEvents>& t) {
    t.field("on_pointer_down", &PointerEvents::on_pointer_down)
        .field("on_pointer_up", &PointerEvents::on_pointer_up)
        .field("on_pointer_click", &PointerEvents::on_pointer_click);
}

VELTRANE_REGISTER(PointerEvents)

} // namespace veltrane
