#pragma once
// The bandit yard: the boss walks his round between two pairs of guards (Blue and Black,
// BlackBald and White). When the first of a pair falls the other turns on the player and, 2 s
// later, fires timed shots at him while he lives; the boss walks on once he is the last. The
// player shot dead reports "You are dead" once.
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level29Work : public ReturnFire {
    VELTRANE_COMPONENT(Level29Work, ReturnFire)
public:
    Ref<SceneObject> Boss, Blue, Black, White, BlackBald;
    bool flag1 = false, flag2 = false; // pairs Blue/Black and BlackBald/White, armed after 1 s
    Ref<SceneObject> PlayerCube;
    Ref<SceneObject> BlackMuzzle, BlueMuzzle, BlackBaldMuzzle, WhiteMuzzle;
    float PlayerHealth = 100;
    bool AllDeadFlag = true;    // the boss has not yet walked on
    bool PlayerDeadFlag = true; // the death is still to be reported
    Ref<SceneObject> BlueGun1, BlueGun2, WhiteGun1, WhiteGun2;

    static constexpr float arm_delay = 1;
    static constexpr float boss_walk_delay = 0.5f;
    static constexpr float fire_delay = 2;
    static constexpr float shot_damage = 5;
    static constexpr float shot_period = 1;

    static void describe(TypeBuilder<Level29Work>& t);

    void start() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

    void SetFlag();
    void BossWalk();
    void BlueFire();
    void BlackFire();
    void WhiteFire();
    void BlackBaldFire();
};

// The same yard in the arcade list.
class Level43Work : public Level29Work {
    VELTRANE_COMPONENT(Level43Work, Level29Work)
public:
    static void describe(TypeBuilder<Level43Work>&) {}
};

} // namespace veltrane
