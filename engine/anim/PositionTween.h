#pragma once
// A tween of its object's local position.
#include "engine/anim/Tween.h"

namespace veltrane {

class PositionTween : public Tween {
    VELTRANE_COMPONENT(PositionTween, Tween)
protected:
    void apply(Vec3 value) override;
};

} // namespace veltrane
