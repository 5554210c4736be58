#pragma once
// The faster gunpoint: the agent's time runs down 10 points every half second, so he is shot
// 7.4 s in.
#include "game/levels/AgentAtGunpoint.h"

namespace veltrane {

class Level56Work : public AgentAtGunpoint {
    VELTRANE_COMPONENT(Level56Work, AgentAtGunpoint)
public:
    static void describe(TypeBuilder<Level56Work>& t);

protected:
    float step_period() const override { return 0.5f; }
    bool halt_agent_at_gunpoint() const override { return false; }
    bool hide_controls_on_death() const override { return false; }
};

} // namespace veltrane
