#pragma once
// The agent's run to the helicopter: he waits behind two crates while a pair of guards holds the
// way. A stray shot makes the pair fire; with both down the crates go, a cut scene shows the
// last guard, and a stray shot then makes him fire. The player's health drains under fire
// (after the cut scene not while his bullet flies); at 0 "You are dead". Two seconds after the
// last guard falls the ending plays: the agent boards, the helicopter lifts off, and the
// mission is won.
#include "engine/core/Ref.h"
#include "game/levels/EscortUnderFire.h"

namespace veltrane {

class Behaviour_AI;

class Level53Work : public EscortUnderFire {
    VELTRANE_COMPONENT(Level53Work, EscortUnderFire)
public:
    static inline Ref<Level53Work> instance;

    Ref<SceneObject> enemy1, enemy2, enemy3;
    Ref<SceneObject> box1, box2;
    Ref<SceneObject> shift_agent_point;
    Ref<SceneObject> end_scene_from_point; // not used
    Ref<SceneObject> end_scene_to_point, agent_ending_position_point;
    Ref<SceneObject> helicopter;
    Ref<SceneObject> EnemyGun1, EnemyGun2, EnemyGun3;
    // `Flag1` arms the reaction to the pair's deaths.
    bool run_to_cover_bool = false;
    Ref<Behaviour_AI> agent_behaviour_ai;
    bool before_cut_scene_bool = true;

    static void describe(TypeBuilder<Level53Work>& t);

    void awake() override;
    void start() override;
    void update() override;

    // A shot into the scenery: the guards notice the player.
    void spotted();
    // The ending after the last guard; it reports the win itself.
    void white_screen_work_on();

    void HaltAgent();
    void AgentRun();
    void AgentCover();
    void FollowOn();

protected:
    void cut_scene_shown() override;
    void cut_scene_over() override;

private:
    Routine ending();
    void pair_fire();
};

} // namespace veltrane
