#pragma once
// A crashing helicopter: on its first contact the body settles (rotation frozen, kinematic) and
// its rotors slow to 0.5 degrees per frame.
#include "engine/core/Behaviour.h"

namespace veltrane {

class HelicopterStopRotataion : public Behaviour {
    VELTRANE_COMPONENT(HelicopterStopRotataion, Behaviour)
public:
    static void describe(TypeBuilder<HelicopterStopRotataion>& t);

    void on_collision_enter(const Collision&) override;

private:
    bool landed_ = false;
};

} // namespace veltrane
