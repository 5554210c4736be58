#pragma once
// The enemy who holds our agent at gunpoint: the agent's time runs down 10 points a second,
// so he is shot 11.9 s in (5.9 s with the early countdown). He is also halted where he stands
// when he raises his hands, and the controls go when he is shot.
#include "game/levels/AgentAtGunpoint.h"

namespace veltrane {

class Level55Work : public AgentAtGunpoint {
    VELTRANE_COMPONENT(Level55Work, AgentAtGunpoint)
public:
    Ref<SceneObject> head_protect_tag;

    static void describe(TypeBuilder<Level55Work>& t);

protected:
    float step_period() const override { return 1; }
    bool halt_agent_at_gunpoint() const override { return true; }
    bool hide_controls_on_death() const override { return true; }
};

} // namespace veltrane
