#pragma once
// The rooftop sniper: he waits with his rifle lowered, and 5 s in, if he still lives, the man
// tagged "floor" shoulders it and his muzzle flashes every 0.4 s. From the first frame he lives,
// the player loses 5 health every 0.5 s (from 0.5 s) until something decisive happens; at 0
// "You are dead" is reported once.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level54Work : public ReturnFire {
    VELTRANE_COMPONENT(Level54Work, ReturnFire)
public:
    Ref<SceneObject> player, enemy1;
    bool Flag1 = false;    // arms the drain (editor value)
    bool DeadFlag = false; // the death has been reported
    float PlayerHealth = 100;
    Ref<SceneObject> gunshoot_point, bullet; // not used
    int bullet_val = 1;
    TemplateRef Projectile;
    int bulet_y_min = 0, bulet_y_max = 0, bulet_x_min = 0, bulet_x_max = 0;

    static constexpr float aim_delay = 5;
    static constexpr float damage = 5;
    static constexpr float damage_period = 0.5f;

    static void describe(TypeBuilder<Level54Work>& t);

    void awake() override;
    void start() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

    void Aim();

protected:
    void fire_projectile(Vec3 from) override;
};

} // namespace veltrane
