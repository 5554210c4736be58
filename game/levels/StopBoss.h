#pragma once
// The bandit boss's walk: at "Stop Boss Point" he stops; at "Stop Boss Point1" he becomes a
// target, turns to the player, stops and raises his hands. Each point is used once.
#include "engine/core/Behaviour.h"

namespace veltrane {

class StopBoss : public Behaviour {
    VELTRANE_COMPONENT(StopBoss, Behaviour)
public:
    static void describe(TypeBuilder<StopBoss>&) {}

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
