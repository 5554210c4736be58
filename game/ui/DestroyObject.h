#pragma once
// Removes its own object `Time` seconds (game time) after it is created.
#include "engine/core/Behaviour.h"

namespace veltrane {

class DestroyObject : public Behaviour {
    VELTRANE_COMPONENT(DestroyObject, Behaviour)
public:
    float Time = 0; // seconds

    static void describe(TypeBuilder<DestroyObject>& t);

    void start() override;
};

} // namespace veltrane
