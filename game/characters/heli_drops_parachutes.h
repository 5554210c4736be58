#pragma once
// A parachutist sinking at a steady pace.
#include "engine/core/Behaviour.h"

namespace veltrane {

class heli_drops_parachutes : public Behaviour {
    VELTRANE_COMPONENT(heli_drops_parachutes, Behaviour)
public:
    bool jump = false;
    float speed = 1;

    static void describe(TypeBuilder<heli_drops_parachutes>& t);

    void start() override { speed = 1; }
    void update() override;
};

} // namespace veltrane
