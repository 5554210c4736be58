#pragma once
// The rooftop riflemen: while one or two of them are left they keep the player under fire,
// every second frame turning on him and draining his health; the muzzle cycle runs from the
// first such step. Health at 0 kills the player once, when `FailFlag` is set in the level.
#include "engine/core/FieldOps.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level5Work : public ReturnFire {
    VELTRANE_COMPONENT(Level5Work, ReturnFire)
public:
    bool Flag = false; // the every-second-frame latch
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true; // cleared when the health runs out
    bool FailFlag = false;      // the death is reported only when the level sets it
    int bullet_val = 1;         // 1: the next flash fires a projectile
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};

    static inline const ProjectileAim aim{-15, 4, -90, -94};

    static void describe(TypeBuilder<Level5Work>& t);

    void awake() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

protected:
    void fire_projectile(Vec3 from) override;
};

} // namespace veltrane
