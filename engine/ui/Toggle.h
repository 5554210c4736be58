#pragma once
// An on/off switch: a tap flips `is_on` while it is interactable. Every change (by a tap or
// from code) shows or hides `graphic` and runs the value-changed bindings with the new state.
#include "engine/ui/Binding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace veltrane {

class Toggle : public Selectable {
    VELTRANE_COMPONENT(Toggle, Selectable)
public:
    Ref<SceneObject> graphic; // the check mark
    std::vector<Binding> on_value_changed;

    static void describe(TypeBuilder<Toggle>& t);

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);

    void awake() override;
    void on_pointer_click() override;

private:
    void update_visuals();

    bool is_on_ = true;
};

} // namespace veltrane
