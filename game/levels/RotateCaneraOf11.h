#pragma once
// Turns its camera to look along +X a tenth of a second in, after the level has placed it.
#include "engine/core/Behaviour.h"

namespace veltrane {

class RotateCaneraOf11 : public Behaviour {
    VELTRANE_COMPONENT(RotateCaneraOf11, Behaviour)
public:
    static constexpr float delay = 0.1f;

    static void describe(TypeBuilder<RotateCaneraOf11>& t);

    void start() override { invoke("turn", delay); }
    void turn();
};

} // namespace veltrane
