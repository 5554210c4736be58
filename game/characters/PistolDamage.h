#pragma once
// An enemy pistol bullet. Touching an `Enemy` switches its box collider off; touching a
// `Civilian` also hurts that civilian by `DamageCivil` and makes it alert the enemies.
// The trigger handling arrives with the physics service and the civilian script.
#include "engine/core/Behaviour.h"

namespace veltrane {

class PistolDamage : public Behaviour {
    VELTRANE_COMPONENT(PistolDamage, Behaviour)
public:
    float damage = 0; // not used
    float DamageCivil = 0;

    static void describe(TypeBuilder<PistolDamage>& t);
};

} // namespace veltrane
