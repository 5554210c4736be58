#pragma once
// A button: a tap (pointer down and up on it) runs its click bindings while it is interactable.
#include "engine/ui/Binding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace veltrane {

class Button : public Selectable {
    VELTRANE_COMPONENT(Button, Selectable)
public:
    std::vector<Binding> on_click;

    static void describe(TypeBuilder<Button>& t);

    void on_pointer_click() override;
};

} // namespace veltrane
