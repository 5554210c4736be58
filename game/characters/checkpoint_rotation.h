#pragma once
// Spins a checkpoint marker about its own forward axis, 20 degrees per second.
#include "engine/core/Behaviour.h"

namespace veltrane {

class checkpoint_rotation : public Behaviour {
    VELTRANE_COMPONENT(checkpoint_rotation, Behaviour)
public:
    static constexpr float degrees_per_second = 20;

    static void describe(TypeBuilder<checkpoint_rotation>& t);

    void update() override;
};

} // namespace veltrane
