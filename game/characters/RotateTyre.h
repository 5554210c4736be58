#pragma once
// A wheel or rotor that spins about one of its own axes by a fixed angle each frame.
#include "engine/core/Behaviour.h"

#include <string>

namespace veltrane {

class RotateTyre : public Behaviour {
    VELTRANE_COMPONENT(RotateTyre, Behaviour)
public:
    std::string axis = "x"; // "x", "y" or "z"; anything else never turns
    float speed = 0;        // degrees per frame, not per second

    static void describe(TypeBuilder<RotateTyre>& t);

    void update() override;
};

} // namespace veltrane
