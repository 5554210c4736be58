#pragma once
// The first escort: the agent sneaks towards the bomb while four guards stand in his way. A stray
// shot while all four live makes the first guard open fire; once he is down the agent runs on, a
// cut scene shows the next two guards walking in, and a later stray shot makes that pair fire.
// The player's health drains only under the first guard's fire; at 0 "You are dead".
#include "engine/core/Ref.h"
#include "game/levels/EscortUnderFire.h"

namespace veltrane {

class Level50Work : public EscortUnderFire {
    VELTRANE_COMPONENT(Level50Work, EscortUnderFire)
public:
    static inline Ref<Level50Work> instance;

    // `Flag1` arms the reaction to the first guard's death.
    Ref<SceneObject> enemy1, enemy2, enemy3, enemy_bomb;

    static void describe(TypeBuilder<Level50Work>& t);

    void awake() override;
    void start() override;
    void update() override;

    // A shot into the scenery: the guards notice the player.
    void spotted();

    void AgentSneak();
    void AgentCover();
    void AgentRun();
    void EnemyWalk();
    void EnemyStop();
    void FirstCutScene();
    void PairWalkIn();
    void PairStop();

protected:
    void cut_scene_over() override;
};

} // namespace veltrane
