/*
 * Keeps a value within a range and shows it through the anchors of the fill and the handle.
 * Pointer positions become values in value_at(), and changes from drags, code or a new range meet
 * in apply(), which settles the value, redraws and then runs the bindings. Only awake() bypasses
 * it, so loading a scene notifies nobody.
 */
#include "engine/ui/Slider.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/BindingOps.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

#include <cmath>

namespace veltrane {

float Slider::clamp_value(float v) const {
    // Lower bound first, so a range set upside down settles on the maximum.
    if (v < min_value_) v = min_value_;
    if (v > max_value_) v = max_value_;
    if (whole_numbers_) v = std::round(v);
    return v;
}

void Slider::apply(float v, bool notify) {
    v = clamp_value(v);
    // Compared after clamping and rounding, so a drag that settles on the same value runs no
    // bindings.
    if (v == value_) return;
    value_ = v;
    // The value is stored and drawn before the bindings run, so a binding that reads the slider
    // sees the new state.
    update_visuals();
    if (notify) invoke_bindings(on_value_changed, value_);
}

void Slider::set_value(float v) {
    apply(v, true);
}
void Slider::set_value_without_notify(float v) {
    apply(v, false);
}

void Slider::set_min_value(float v) {
    min_value_ = v;
    apply(value_, true);
    // apply() redraws only when the value changes, but the fraction moves with the range: 5 in 0
    // to 10 sits at 0.5, and in 0 to 20 at 0.25.
    update_visuals();
}

void Slider::set_max_value(float v) {
    max_value_ = v;
    apply(value_, true);
    update_visuals();
}

void Slider::set_whole_numbers(bool on) {
    whole_numbers_ = on;
    apply(value_, true);
}

float Slider::normalized_value() const {
    const float range = max_value_ - min_value_;
    // An empty range would divide by zero; it shows as the minimum.
    return range == 0 ? 0 : clamp01((value_ - min_value_) / range);
}

void Slider::set_normalized_value(float t) {
    set_value(min_value_ + (max_value_ - min_value_) * clamp01(t));
}

float Slider::value_at(Vec2 point) const {
    auto rect = UiTree::rect_of(object());
    if (!rect) return value_;
    // In a range of 10 to 20, a pointer a quarter of the way along gives 12.5, or 13 with whole
    // numbers.
    return clamp_value(min_value_ +
                       (max_value_ - min_value_) * slide_fraction(direction, *rect, point));
}

void Slider::awake() {
    // Data may hold a value outside the range; settle it quietly, as the scene starts.
    value_ = clamp_value(value_);
    update_visuals();
}

void Slider::on_pointer_down(Vec2 point) {
    Selectable::on_pointer_down(point);
    if (interactable) set_value(value_at(point));
}

void Slider::on_pointer_drag(Vec2 point) {
    if (interactable) set_value(value_at(point));
}

void Slider::update_visuals() {
    const float t = normalized_value();
    if (fill_rect)
        if (auto* layout = fill_rect->get_component<RectLayout>())
            anchor_span(*layout, direction, 0, t);
    // Both anchors meet at the value, so along the slide axis the handle's size comes from its own
    // size_delta alone.
    if (handle_rect)
        if (auto* layout = handle_rect->get_component<RectLayout>())
            anchor_span(*layout, direction, t, t);
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("min_value", &Slider::min_value_)
        .field("max_value", &Slider::max_value_)
        .field("value", &Slider::value_)
        .field("whole_numbers", &Slider::whole_numbers_)
        .field("direction", &Slider::direction)
        .field("fill_rect", &Slider::fill_rect)
        .field("handle_rect", &Slider::handle_rect)
        .field("on_value_changed", &Slider::on_value_changed);
}

VELTRANE_REGISTER(Slider)

} // namespace veltrane
