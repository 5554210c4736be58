#pragma once
// An enemy pistol bullet. Touching an `Enemy` switches its box collider off; touching a
// `Civilian` does the same and also hurts that civilian by `DamageCivil` and makes it alert the
// enemies.
#include "engine/core/Behaviour.h"

namespace veltrane {

class PistolDamage : public Behaviour {
    VELTRANE_COMPONENT(PistolDamage, Behaviour)
public:
    float damage = 0; // not used
    float DamageCivil = 0;

    static void describe(TypeBuilder<PistolDamage>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
