#pragma once
// A fireball and shock of a barrel or vehicle going up. Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class ExplosionEffect : public Effect {
    VELTRANE_COMPONENT(ExplosionEffect, Effect)
public:
    ExplosionEffect() {
        duration = 1.5f;
        size = 6;
        color = {1, 0.6f, 0.2f, 1};
    }
    static void describe(TypeBuilder<ExplosionEffect>& t);
};

} // namespace veltrane
