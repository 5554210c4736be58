#pragma once
// The agent's run to the helicopter: he waits behind two crates while a pair of guards holds the
// way. A stray shot makes the pair fire; with both down the crates go, a cut scene shows the
// last guard, and a stray shot then makes him fire. The player's health drains under fire
// (after the cut scene not while his bullet flies); at 0 "You are dead". Two seconds after the
// last guard falls the ending plays: the agent boards, the helicopter lifts off, and the
// mission is won.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/levels/EscortWork.h"

namespace veltrane {

class Behaviour_AI;

class Level53Work : public EscortWork {
    VELTRANE_COMPONENT(Level53Work, EscortWork)
public:
    static inline Ref<Level53Work> instance;

    Ref<SceneObject> enemy1, enemy2, enemy3;
    Ref<SceneObject> box1, box2;
    Ref<SceneObject> shift_agent_point;
    Ref<SceneObject> end_scene_from_point; // not used
    Ref<SceneObject> end_scene_to_point, agent_ending_position_point;
    Ref<SceneObject> helicopter;
    Ref<SceneObject> head_protect_tag;
    Ref<SceneObject> EnemyGun1, EnemyGun2, EnemyGun3;
    bool Flag1 = false; // arms the reaction to the pair's deaths
    bool run_to_cover_bool = false;
    Ref<Behaviour_AI> agent_behaviour_ai;
    bool Flag = true; // the guards have not opened fire yet
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true;
    bool FailFlag = false; // the death has been reported
    bool before_cut_scene_bool = true;
    int bullet_val = 1;
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};
    int bulet_y_min = 0, bulet_y_max = 0, bulet_x_min = 0, bulet_x_max = 0;

    static void describe(TypeBuilder<Level53Work>& t);

    void awake() override;
    void start() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

    // A shot into the scenery: the guards notice the player.
    void spotted();
    // The ending after the last guard; it reports the win itself.
    void white_screen_work_on();

    void HaltAgent();
    void AgentRun();
    void AgentCover();
    void FollowOn();

protected:
    void fire_projectile(Vec3 from) override;
    void cut_scene_shown() override;
    void cut_scene_over() override;

private:
    Routine ending();
    void pair_fire();
};

} // namespace veltrane
