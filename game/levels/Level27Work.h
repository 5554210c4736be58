#pragma once
// The rooftop guards who react to the player: when they are down to two, or as soon as the
// detection logic reports the target aware of him (`ai_bool`), everyone panics and a second
// later the guards stop and open fire; from then on the player's health drains while the rifle
// view is up. Health at 0 reports "You are dead" once.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level27Work : public ReturnFire {
    VELTRANE_COMPONENT(Level27Work, ReturnFire)
public:
    Ref<SceneObject> BlueShirt, GreyShirt, Black; // not used
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true;
    bool flag1 = true;  // the fire rule has not run
    bool flag2 = false; // not used
    bool ai_bool = false;
    bool DeadFlag = true; // the death is still to be reported
    int bullet_val = 1;
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};
    int bulet_y_min = 0, bulet_y_max = 0, bulet_x_min = 0, bulet_x_max = 0;

    static inline Ref<Level27Work> instance;

    static void describe(TypeBuilder<Level27Work>& t);

    void awake() override;
    void update() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

    // The shooters stop where they are, then open fire.
    void ShooterFire();

protected:
    void fire_projectile(Vec3 from) override;
    // One frame of the drain once the guards have been set off.
    virtual void drain_under_fire();
};

} // namespace veltrane
