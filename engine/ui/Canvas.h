#pragma once
// The root of an interface: everything below it is laid out on the reference screen (Screen.h)
// and drawn over the 3D view. Canvases draw in ascending `sorting_order` (ties in hierarchy
// order); inside one, later objects in hierarchy order draw on top of earlier ones. A canvas
// inside another is a plain element of its parent's layout and draws with it, unless it sets
// `override_sorting` to draw with its own order. A switched-off canvas hides everything below.
#include "engine/core/Behaviour.h"

namespace veltrane {

class Canvas : public Behaviour {
    VELTRANE_COMPONENT(Canvas, Behaviour)
public:
    int sorting_order = 0;
    bool override_sorting = false;
    // Off for a canvas whose controls have keys of their own (the mission's rifle controls):
    // while it is shown the keyboard does not work the interface (KeyboardNavigation).
    bool keyboard_navigation = true;

    static void describe(TypeBuilder<Canvas>& t);
};

} // namespace veltrane
