#pragma once
// The rooftop riflemen: while one or two of them are left they keep the player under fire,
// every second frame turning on him and draining his health; the muzzle cycle runs from the
// first such step. Health at 0 kills the player once, when `FailFlag` is set in the level.
#include "game/levels/PlayerUnderFire.h"

namespace veltrane {

class Level5Work : public PlayerUnderFire {
    VELTRANE_COMPONENT(Level5Work, PlayerUnderFire)
public:
    bool Flag = false; // the every-second-frame latch

    static inline const ProjectileAim aim{-15, 4, -90, -94};

    static void describe(TypeBuilder<Level5Work>& t);

    void update() override;

protected:
    void fire_projectile(Vec3 from) override;
};

} // namespace veltrane
