#pragma once
// What images and texts share: a colour and whether the element catches pointers. A graphic
// with `raycast_target` off lets pointers through to whatever lies below it.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

class Graphic : public Behaviour {
    VELTRANE_COMPONENT(Graphic, Behaviour)
public:
    Color color{1, 1, 1, 1};
    bool raycast_target = true;

    static void describe(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default; // only images and texts are placed
};

} // namespace veltrane
