#pragma once
// A light that pulses along a curve: the intensity follows `LightCurve` over `GraphScaleX`
// seconds, divided by `GraphScaleY`, and starts the curve over after each cycle.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class Light;

class LightBehaviorAuto : public Behaviour {
    VELTRANE_COMPONENT(LightBehaviorAuto, Behaviour)
public:
    Curve LightCurve;
    float GraphScaleX = 1;  // seconds per cycle
    float GraphScaleY = 1;  // divisor of the intensity
    float startTime = 0;    // game time the cycle began
    Ref<Light> lightSource; // the light on the same object, taken at creation

    static void describe(TypeBuilder<LightBehaviorAuto>& t);

    void awake() override;
    void on_enable() override;
    void update() override;
};

} // namespace veltrane
