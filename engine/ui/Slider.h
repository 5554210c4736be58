#pragma once
// A slider between `min_value` and `max_value`. Every change of the value, by a drag or from
// code, is clamped to the range (and rounded with `whole_numbers`) and, when the value really
// changes, runs the value-changed bindings with the new value. A slider that is not interactable
// ignores drags but still takes values from code. The optional fill and handle objects are
// re-anchored to show the value.
#include "engine/ui/Binding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

#include <vector>

namespace veltrane {

class Slider : public Selectable {
    VELTRANE_COMPONENT(Slider, Selectable)
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<SceneObject> fill_rect;   // stretched from the start to the value
    Ref<SceneObject> handle_rect; // placed at the value
    std::vector<Binding> on_value_changed;

    static void describe(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    void set_value(float v);
    // Clamped and rounded as usual, but no binding runs.
    void set_value_without_notify(float v);
    float min_value() const { return min_value_; }
    float max_value() const { return max_value_; }
    // A new range or rounding re-clamps the value (bindings run when it changes).
    void set_min_value(float v);
    void set_max_value(float v);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool on);
    // The value as a fraction of the range, 0 at the minimum.
    float normalized_value() const;
    void set_normalized_value(float t);
    // The value a pointer at `point` (reference screen) would give; the current value when the
    // slider is not laid out.
    float value_at(Vec2 point) const;

    void awake() override;
    void on_pointer_down(Vec2 point) override;
    void on_pointer_drag(Vec2 point) override;

private:
    float clamp_value(float v) const;
    void apply(float v, bool notify);
    void update_visuals();

    float min_value_ = 0;
    float max_value_ = 1;
    float value_ = 0;
    bool whole_numbers_ = false;
};

} // namespace veltrane
