#pragma once
// An escort whose guards fire on the player: his health and the blood overlay, the guards'
// projectiles drawn from the script's bullet ranges, the head-protection marker shown from the
// first frame, and "You are dead" reported once when the health is gone while the rifle view is
// up.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/levels/EscortWork.h"

namespace veltrane {

class EscortUnderFire : public EscortWork {
    VELTRANE_COMPONENT(EscortUnderFire, EscortWork)
public:
    bool Flag = true; // the guards have not opened fire yet
    float PlayerHealth = 100;
    bool PlayerDeadFlag = true;
    bool FailFlag = false; // the death has been reported
    Ref<SceneObject> head_protect_tag;
    bool Flag1 = false; // arms the reaction to the guards' deaths
    int bullet_val = 1;
    TemplateRef Projectile;
    Color alphacolor{1, 0, 0, 0};
    int bulet_y_min = 0, bulet_y_max = 0, bulet_x_min = 0, bulet_x_max = 0;

    static void describe(TypeBuilder<EscortUnderFire>& t);

    void awake() override;
    void start() override;
    std::optional<float> player_health() const override { return PlayerHealth; }

protected:
    // Health at 0: the player is dead, and the first time the rifle view is up it is reported.
    void report_death();
    // The rifle's zoom back to its widest view (the zoom slider at its minimum).
    static void zoom_out();

    void fire_projectile(Vec3 from) override;
};

} // namespace veltrane
