/*
 * Turns pointer positions and values from code into a clamped, snapped value and re-anchors the
 * handle to show it. Drags and step changes go through set_value(), which runs the bindings only
 * on a real change; awake() settles loaded data without running them.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/BindingOps.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

#include <cmath>

namespace veltrane {

float Scrollbar::clamp_value(float v) const {
    v = clamp01(v);
    if (number_of_steps_ > 1) {
        const float steps = float(number_of_steps_ - 1);
        // Five steps leave four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::set_value(float v) {
    v = clamp_value(v);
    // Compared after snapping, so dragging within one step runs no bindings.
    if (v == value_) return;
    value_ = v;
    update_visuals();
    invoke_bindings(on_value_changed, value_);
}

void Scrollbar::set_size(float s) {
    size_ = clamp01(s);
    update_visuals();
}

void Scrollbar::set_number_of_steps(int n) {
    number_of_steps_ = n;
    set_value(value_);
}

void Scrollbar::awake() {
    value_ = clamp_value(value_);
    size_ = clamp01(size_);
    update_visuals();
}

void Scrollbar::drag_to(Vec2 point) {
    auto rect = UiTree::rect_of(object());
    // A handle that fills the bar has nowhere to go.
    if (!rect || size_ >= 1) return;
    const float t = slide_fraction(direction, *rect, point);
    // The handle's centre can only travel from size / 2 to 1 - size / 2. With size 0.2, a pointer
    // at 0.7 gives 0.6 / 0.8 = 0.75; beyond the travel, set_value() clamps.
    set_value((t - size_ / 2) / (1 - size_));
}

void Scrollbar::on_pointer_down(Vec2 point) {
    Selectable::on_pointer_down(point);
    if (interactable) drag_to(point);
}

void Scrollbar::on_pointer_drag(Vec2 point) {
    if (interactable) drag_to(point);
}

void Scrollbar::update_visuals() {
    if (!handle_rect) return;
    auto* layout = handle_rect->get_component<RectLayout>();
    if (!layout) return;
    const float lo = value_ * (1 - size_);
    anchor_span(*layout, direction, lo, lo + size_);
}

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("number_of_steps", &Scrollbar::number_of_steps_)
        .field("direction", &Scrollbar::direction)
        .field("handle_rect", &Scrollbar::handle_rect)
        .field("on_value_changed", &Scrollbar::on_value_changed);
}

VELTRANE_REGISTER(Scrollbar)

} // namespace veltrane
