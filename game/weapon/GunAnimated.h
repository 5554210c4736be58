#pragma once
// The rifle as it is placed in the gameplay scenes: a Gun that drives the rifle model's
// animation controller. It publishes itself as Gun::instance.
#include "game/weapon/Gun.h"

namespace veltrane {

class GunAnimated : public Gun {
    VELTRANE_COMPONENT(GunAnimated, Gun)
public:
    static void describe(TypeBuilder<GunAnimated>& t);
};

} // namespace veltrane
