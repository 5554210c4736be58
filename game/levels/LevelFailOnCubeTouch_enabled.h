#pragma once
// Loses the mission each time it is switched on (the level switches it on when the mission is
// to fail): every character halts and the target-lost failure is reported, unless the rifle
// has failed the mission already. It must start switched off in the level's data.
#include "engine/core/Behaviour.h"

namespace veltrane {

class LevelFailOnCubeTouch_enabled : public Behaviour {
    VELTRANE_COMPONENT(LevelFailOnCubeTouch_enabled, Behaviour)
public:
    void on_enable() override;
};

} // namespace veltrane
