#pragma once
// A marker drawn facing the camera: the objective indicator over a target, a sprite marker. Data
// only; the window draws a flat shape of `size` metres at the object's position.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <string>

namespace veltrane {

class Billboard : public Behaviour {
    VELTRANE_COMPONENT(Billboard, Behaviour)
public:
    std::string sprite = "diamond"; // "diamond", "circle", "arrow_down"
    Color color{1, 0.2f, 0.15f, 1};
    float size = 0.5f;
    // Turns slowly about the view axis so it catches the eye.
    float spin_degrees_per_second = 0;

    static void describe(TypeBuilder<Billboard>& t);
};

} // namespace veltrane
