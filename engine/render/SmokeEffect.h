#pragma once
// Rising smoke, until stopped. Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class SmokeEffect : public Effect {
    VELTRANE_COMPONENT(SmokeEffect, Effect)
public:
    float rise_speed = 1.5f; // metres a second
    SmokeEffect() {
        duration = 0;
        size = 3;
        color = {0.35f, 0.35f, 0.35f, 0.8f};
        loop = true;
    }
    static void describe(TypeBuilder<SmokeEffect>& t);
};

} // namespace veltrane
