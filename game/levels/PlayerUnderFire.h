#pragma once
// A rooftop or street fight in which the targets shoot back at the player: his health, the blood
// overlay and the gunmen's projectile, and his death reported once when the level has set
// `FailFlag`.
#include "engine/core/FieldOps.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class PlayerUnderFire : public ReturnFire {
    VELTRANE_COMPONENT(PlayerUnderFire, ReturnFire)
public:
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true; // cleared when the health runs out
    bool FailFlag = false;      // the death is reported only when the level sets it
    int bullet_val = 1;         // 1: the next flash fires a projectile
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};

    static void describe(TypeBuilder<PlayerUnderFire>& t);

    void awake() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

protected:
    // Health at 0: the player is dead, and it is reported the first time `FailFlag` is set (and,
    // with `need_rifle_view`, the rifle view is up).
    void report_death(bool need_rifle_view);
};

} // namespace veltrane
