/*
 * Keeps the on/off state, the check mark and the change bindings in step; taps and code both go
 * through set_is_on.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/BindingOps.h"

namespace veltrane {

void Toggle::set_is_on(bool on) {
    // Stopping here keeps bindings to real changes, so a binding that sets the same value again
    // does not recurse.
    if (on == is_on_) return;
    is_on_ = on;
    update_visuals();
    invoke_bindings(on_value_changed, is_on_);
}

void Toggle::awake() {
    update_visuals();
}

void Toggle::on_pointer_click() {
    if (!interactable || !is_active_and_enabled()) return;
    set_is_on(!is_on_);
}

void Toggle::update_visuals() {
    if (graphic && graphic->active_self() != is_on_) graphic->set_active(is_on_);
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("is_on", &Toggle::is_on_)
        .field("graphic", &Toggle::graphic)
        .field("on_value_changed", &Toggle::on_value_changed);
}

VELTRANE_REGISTER(Toggle)

} // namespace veltrane
