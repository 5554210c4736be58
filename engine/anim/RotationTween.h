#pragma once
// A tween of its object's local rotation, as Euler angles in degrees (0 → 360 turns a
// whole circle).
#include "engine/anim/Tween.h"

namespace veltrane {

class RotationTween : public Tween {
    VELTRANE_COMPONENT(RotationTween, Tween)
protected:
    void apply(Vec3 value) override;
};

} // namespace veltrane
