#pragma once
// An enemy on his phone spots our agent: 2 s in he pockets the phone, draws, runs at the agent
// and becomes the target; a bystander prays; 3 s later he stands with his pistol on the agent,
// who raises his hands. From 0.9 s after the draw the agent's time (`PlayerHealth`, in points)
// runs down by 10 a step, and at 0 the agent is shot: his `hp` goes to 0 and his own death
// handling fails the mission. With `Flag1` a second countdown runs from 0.5 s. The two missions
// that use it differ in the step and in what else the draw and the shot do.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AgentAtGunpoint : public Behaviour {
    VELTRANE_COMPONENT(AgentAtGunpoint, Behaviour)
public:
    Ref<SceneObject> player, agent, enemy, enemy_gun, enemy_mobile, extra1;
    bool Flag1 = false;    // editor value: the early countdown
    bool DeadFlag = false; // the agent has been shot
    float PlayerHealth = 100;

    static constexpr float draw_delay = 2;
    static constexpr float aim_delay = 3;
    static constexpr float agent_stop_delay = 5;
    static constexpr float countdown_delay = 0.9f;
    static constexpr float early_countdown_delay = 0.5f;
    static constexpr float step = 10;

    static void describe(TypeBuilder<AgentAtGunpoint>& t);

    void awake() override;
    void start() override;
    void update() override;

    void AgentStops();
    void Draw();
    void Aim();

protected:
    // Seconds between two steps of the agent's time.
    virtual float step_period() const = 0;
    // The agent also loses his navigation agent when he raises his hands.
    virtual bool halt_agent_at_gunpoint() const = 0;
    // The player's controls go when the agent is shot.
    virtual bool hide_controls_on_death() const = 0;
};

} // namespace veltrane
