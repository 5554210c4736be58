#pragma once
// Bindings for the pointer's own events on an area (the look pad, a hold-to-act button).
// Down runs when a pointer goes down on the area; up when that same pointer is lifted or lost,
// wherever it is then; click when it is lifted over the area again.
#include "engine/core/Behaviour.h"
#include "engine/ui/Binding.h"

#include <vector>

namespace veltrane {

class PointerEvents : public Behaviour {
    VELTRANE_COMPONENT(PointerEvents, Behaviour)
public:
    std::vector<Binding> on_pointer_down;
    std::vector<Binding> on_pointer_up;
    std::vector<Binding> on_pointer_click;

    static void describe(TypeBuilder<PointerEvents>& t);
};

} // namespace veltrane
