#pragma once
// Where a bullet strikes scenery: a puff of dust and chips thrown off the surface, with sparks
// when it strikes metal. Faces along the object's forward axis (the surface's normal). Data
// only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class ImpactEffect : public Effect {
    VELTRANE_COMPONENT(ImpactEffect, Effect)
public:
    bool sparks = false;

    ImpactEffect() {
        duration = 1.2f;
        size = 1.0f;
        color = {0.62f, 0.57f, 0.5f, 1}; // dust
    }
    static void describe(TypeBuilder<ImpactEffect>& t);
};

} // namespace veltrane
