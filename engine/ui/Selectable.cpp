/*
 * Keeps the pressed state and picks the tint from it. A derived class that overrides
 * on_pointer_down() must call this one, or the press goes unrecorded.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

Color Selectable::current_color() const {
    if (!interactable) return disabled_color;
    return pressed_ ? pressed_color : normal_color;
}

void Selectable::on_pointer_down(Vec2) {
    // A press begun while not interactable stays unpressed, even if the element is switched on
    // before the pointer lifts.
    pressed_ = interactable;
}
void Selectable::on_pointer_drag(Vec2) {}
void Selectable::on_pointer_up(Vec2) {
    pressed_ = false;
}

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("normal_color", &Selectable::normal_color)
        .field("pressed_color", &Selectable::pressed_color)
        .field("disabled_color", &Selectable::disabled_color);
}

VELTRANE_REGISTER(Selectable)

} // namespace veltrane
