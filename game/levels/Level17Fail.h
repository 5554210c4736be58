#pragma once
// A volume on the car's way out: the car ("Real Car") reaching it loses the mission, once.
#include "engine/core/Behaviour.h"

namespace veltrane {

class Level17Fail : public Behaviour {
    VELTRANE_COMPONENT(Level17Fail, Behaviour)
public:
    bool flag = true; // armed

    static void describe(TypeBuilder<Level17Fail>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
