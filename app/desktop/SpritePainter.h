#pragma once
// Turns an interface image into coloured triangles. Sprites are drawn procedurally by name:
//   ""          plain rectangle        "rounded"   rounded rectangle (buttons, panels)
//   "circle"    filled ellipse         "ring"      outline of an ellipse
//   "frame"     outline of a rounded rectangle (tabs not chosen)
//   "scope"     scope view: dark surround over the whole screen outside the circle, crosshair,
//               range marks and a vignette toward the rim
//   "dot"       small filled circle (the aiming dot, the red dot)
//   "bullet"    a cartridge icon        "blood"    a splash of drops
//   "diamond", "arrow_left", "arrow_right", "lock", "star", "coin", "heart", "cross", "tick",
//   "play", "pause"
// Fill amounts apply to every sprite (horizontal and vertical crop, radial sweep from the top).
#include "app/desktop/DrawList.h"

#include <vector>

namespace veltrane::desktop {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 colour;
};

void paint_sprite(const UiQuad& quad, std::vector<UiVertex>& out);

} // namespace veltrane::desktop
