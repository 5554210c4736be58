#pragma once
// A volume that loses the mission when a "Fail Cube" (someone reaching his goal) enters it:
// every character halts and the target-lost failure is reported. Switched off, it does nothing.
#include "engine/core/Behaviour.h"

namespace veltrane {

class LevelFailOnCubeTouch : public Behaviour {
    VELTRANE_COMPONENT(LevelFailOnCubeTouch, Behaviour)
public:
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
