#pragma once
// The policeman pinned down by the gunmen at the back door: unless the player decides the
// mission first, he is killed `PoliceManDeadTime` seconds into it, which is reported as the
// player's death. The siren plays until the mission is decided or the player is spotted. Spotted
// (DoAnimation), the two gunmen turn nervous, then on the player and fire timed shots at him;
// that health only matters to the policeman's fate, which no longer comes once it is gone.
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class AudioSource;

class Level28Work : public ReturnFire {
    VELTRANE_COMPONENT(Level28Work, ReturnFire)
public:
    Ref<SceneObject> White, Black;
    float PlayerHealth = 100;
    bool DeadFlag = true; // the death is still to be reported
    Ref<SceneObject> PlayerCube;
    Ref<SceneObject> Policeman;
    float PoliceManDeadTime = 0;
    Ref<AudioSource> police_siren_sound;
    bool flag = false; // the frame rule has stopped the siren

    static inline Ref<Level28Work> instance;

    static constexpr float shot_damage = 5;
    static constexpr float shot_period = 0.5f;

    static void describe(TypeBuilder<Level28Work>& t);

    void awake() override;
    void start() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

    void DoAnimation();
    void stop_siren();
    void PoliceManDeath();
    void GunmenFire();
};

} // namespace veltrane
