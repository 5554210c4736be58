#pragma once
// A spray of blood where a bullet hits a character. Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class BloodEffect : public Effect {
    VELTRANE_COMPONENT(BloodEffect, Effect)
public:
    BloodEffect() {
        duration = 0.8f;
        size = 0.5f;
        color = {0.55f, 0.02f, 0.02f, 1};
    }
    static void describe(TypeBuilder<BloodEffect>& t);
};

} // namespace veltrane
