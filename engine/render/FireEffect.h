#pragma once
// Flames, burning until stopped (a wreck, a barrel). Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class FireEffect : public Effect {
    VELTRANE_COMPONENT(FireEffect, Effect)
public:
    FireEffect() {
        duration = 0;
        size = 2;
        color = {1, 0.45f, 0.1f, 1};
        loop = true;
    }
    static void describe(TypeBuilder<FireEffect>& t);
};

} // namespace veltrane
