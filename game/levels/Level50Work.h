#pragma once
// The first escort: the agent sneaks towards the bomb while four guards stand in his way. A stray
// shot while all four live makes the first guard open fire; once he is down the agent runs on, a
// cut scene shows the next two guards walking in, and a later stray shot makes that pair fire.
// The player's health drains only under the first guard's fire; at 0 "You are dead".
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/levels/EscortWork.h"

namespace veltrane {

class Level50Work : public EscortWork {
    VELTRANE_COMPONENT(Level50Work, EscortWork)
public:
    static inline Ref<Level50Work> instance;

    bool Flag = true; // the guards have not opened fire yet
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true;
    bool FailFlag = false; // the death has been reported
    Ref<SceneObject> enemy1, enemy2, enemy3, enemy_bomb;
    Ref<SceneObject> head_protect_tag;
    bool Flag1 = false; // arms the reaction to the first guard's death
    int bullet_val = 1;
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};
    int bulet_y_min = 0, bulet_y_max = 0, bulet_x_min = 0, bulet_x_max = 0;

    static void describe(TypeBuilder<Level50Work>& t);

    void awake() override;
    void start() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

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
    void fire_projectile(Vec3 from) override;
    void cut_scene_over() override;
};

} // namespace veltrane
