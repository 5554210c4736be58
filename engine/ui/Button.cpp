/*
 * Runs a button's click bindings, without an event value, when it is interactable, active and
 * enabled, and registers the class.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/BindingOps.h"

namespace veltrane {

void Button::on_pointer_click() {
    if (!interactable || !is_active_and_enabled()) return;
    invoke_bindings(on_click);
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("on_click", &Button::on_click);
}

VELTRANE_REGISTER(Button)

} // namespace veltrane
