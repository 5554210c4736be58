#pragma once
// Base of the elements a player operates (button, slider, scroll bar, toggle). A selectable
// that is not `interactable` still takes the pointers that reach it, so nothing below reacts,
// but does nothing with them. Its colour tints the graphic on its own object.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

class Selectable : public Behaviour {
    VELTRANE_COMPONENT(Selectable, Behaviour)
public:
    bool interactable = true;
    Color normal_color{1, 1, 1, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    static void describe(TypeBuilder<Selectable>& t);

    // Held down by a pointer that went down on it while it was interactable.
    bool is_pressed() const { return pressed_ && interactable; }
    Color current_color() const;

    // Pointer events from the event system, in reference-screen units.
    virtual void on_pointer_down(Vec2 point);
    virtual void on_pointer_drag(Vec2 point);
    virtual void on_pointer_up(Vec2 point);
    virtual void on_pointer_click() {}

    void on_disable() override { pressed_ = false; }

protected:
    Selectable() = default;

private:
    bool pressed_ = false;
};

} // namespace veltrane
