#pragma once
// The flash at a rifle's or pistol's muzzle: a brief star of light. Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class MuzzleFlash : public Effect {
    VELTRANE_COMPONENT(MuzzleFlash, Effect)
public:
    MuzzleFlash() {
        duration = 0.06f;
        size = 0.35f;
        color = {1, 0.85f, 0.45f, 1};
    }
    static void describe(TypeBuilder<MuzzleFlash>& t);
};

} // namespace veltrane
