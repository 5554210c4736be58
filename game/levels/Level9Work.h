#pragma once
// The market gunmen: when only one of them is left (and `Flag` is set in the level) the
// survivors stop, turn on the player with guns 2 and 3 drawn, and from that frame on his health
// drains every frame while the rifle view is up. Health at 0 kills the player once, when
// `FailFlag` is set and the rifle view is up.
#include "engine/core/FieldOps.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level9Work : public ReturnFire {
    VELTRANE_COMPONENT(Level9Work, ReturnFire)
public:
    bool Flag = false; // set in the level: the fire step is still to come
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true; // cleared when the health runs out
    bool FailFlag = false;      // the death is reported only when the level sets it
    int bullet_val = 1;
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};

    static inline const ProjectileAim aim{-28, -28, 148, 148};

    static void describe(TypeBuilder<Level9Work>& t);

    void awake() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

protected:
    void fire_projectile(Vec3 from) override;

private:
    bool firing_ = false;
};

} // namespace veltrane
