#pragma once
// A tween of its object's local scale.
#include "engine/anim/Tween.h"

namespace veltrane {

class ScaleTween : public Tween {
    VELTRANE_COMPONENT(ScaleTween, Tween)
protected:
    void apply(Vec3 value) override;
};

} // namespace veltrane
