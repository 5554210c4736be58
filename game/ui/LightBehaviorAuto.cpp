/*
 * Drives a light's intensity from a curve, using the time since the cycle began. Enabling the
 * component starts a new cycle, and update starts the next one when the current one has run out.
 */
#include "game/ui/LightBehaviorAuto.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"

#include <cmath>

namespace veltrane {

void LightBehaviorAuto::describe(TypeBuilder<LightBehaviorAuto>& t) {
    t.field("LightCurve", &LightBehaviorAuto::LightCurve)
        .field("GraphScaleX", &LightBehaviorAuto::GraphScaleX)
        .field("GraphScaleY", &LightBehaviorAuto::GraphScaleY)
        .field("startTime", &LightBehaviorAuto::startTime)
        .field("lightSource", &LightBehaviorAuto::lightSource);
}

void LightBehaviorAuto::awake() {
    lightSource = ref(get_component<Light>());
}

void LightBehaviorAuto::on_enable() {
    startTime = static_cast<float>(Time::time);
}

void LightBehaviorAuto::update() {
    const float now = static_cast<float>(Time::time);
    // With GraphScaleX 2 and GraphScaleY 4, one second into the cycle reads the curve at 0.5, and
    // a curve value of 1 gives intensity 0.25.
    const float t = now - startTime;
    // A scale of 0 in the editor would give no finite intensity: the light keeps its own.
    const float intensity = LightCurve.evaluate(t / GraphScaleX) / GraphScaleY;
    if (lightSource && std::isfinite(intensity)) lightSource->intensity = intensity;
    // The new cycle begins at this frame's time, so the overshoot past GraphScaleX is dropped.
    if (t > GraphScaleX) startTime = now;
}

VELTRANE_REGISTER(LightBehaviorAuto)

} // namespace veltrane
