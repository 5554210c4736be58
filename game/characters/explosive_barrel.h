#pragma once
// An explosive barrel: a shot makes it burst and hurt every damage record around it.
#include "engine/core/Behaviour.h"

namespace veltrane {

class explosive_barrel : public Behaviour {
    VELTRANE_COMPONENT(explosive_barrel, Behaviour)
public:
    float radius = 5;
    float power = 10; // not used by the blast

    static void describe(TypeBuilder<explosive_barrel>& t);

    // Crushing effect, then 100 off each DamageManager per collider of its object within
    // `radius` (two colliders on one object: 200).
    void explode();
};

} // namespace veltrane
