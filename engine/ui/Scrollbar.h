#pragma once
// A scroll bar: `value` 0 to 1 places a handle that covers `size` of the bar. Dragging moves the
// handle's centre to the pointer. With `number_of_steps` above 1 the value snaps to that many
// evenly spaced positions. Value changes (by a drag or from code) run the value-changed
// bindings with the new value.
#include "engine/ui/Binding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

#include <vector>

namespace veltrane {

class Scrollbar : public Selectable {
    VELTRANE_COMPONENT(Scrollbar, Selectable)
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<SceneObject> handle_rect;
    std::vector<Binding> on_value_changed;

    static void describe(TypeBuilder<Scrollbar>& t);

    float value() const { return value_; }
    void set_value(float v);
    float size() const { return size_; }
    void set_size(float s);
    int number_of_steps() const { return number_of_steps_; }
    void set_number_of_steps(int n);

    void awake() override;
    void on_pointer_down(Vec2 point) override;
    void on_pointer_drag(Vec2 point) override;

private:
    float clamp_value(float v) const;
    void drag_to(Vec2 point);
    void update_visuals();

    float value_ = 0;
    float size_ = 0.2f;
    int number_of_steps_ = 0;
};

} // namespace veltrane
