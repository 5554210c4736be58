#pragma once
// The market gunmen: when only one of them is left (and `Flag` is set in the level) the
// survivors stop, turn on the player with guns 2 and 3 drawn, and from that frame on his health
// drains every frame while the rifle view is up. Health at 0 kills the player once, when
// `FailFlag` is set and the rifle view is up.
#include "game/levels/PlayerUnderFire.h"

namespace veltrane {

class Level9Work : public PlayerUnderFire {
    VELTRANE_COMPONENT(Level9Work, PlayerUnderFire)
public:
    bool Flag = false; // set in the level: the fire step is still to come

    static inline const ProjectileAim aim{-28, -28, 148, 148};

    static void describe(TypeBuilder<Level9Work>& t);

    void update() override;

protected:
    void fire_projectile(Vec3 from) override;

private:
    bool firing_ = false;
};

} // namespace veltrane
