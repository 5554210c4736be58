#pragma once
// Streaks of air rushing past the bullet-follow camera. Data only; the window draws it.
#include "engine/render/Effect.h"

namespace veltrane {

class WindStreaks : public Effect {
    VELTRANE_COMPONENT(WindStreaks, Effect)
public:
    Vec3 direction{0, 0, -1}; // in the object's own space
    float speed = 30;         // metres a second
    WindStreaks() {
        duration = 0;
        size = 4;
        color = {1, 1, 1, 0.35f};
        loop = true;
    }
    static void describe(TypeBuilder<WindStreaks>& t);
};

} // namespace veltrane
