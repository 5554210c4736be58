#pragma once
// The assassin on the pavement: `Time` seconds into the mission, unless the player has been
// spotted or has decided the mission, he shoots the agent (`BriefCaseMan`), everyone runs and
// his pistol keeps flashing; 2 s later, still undecided, the target is lost.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

namespace veltrane {

class Level18Script : public ReturnFire {
    VELTRANE_COMPONENT(Level18Script, ReturnFire)
public:
    Ref<SceneObject> RealTarget, BriefCaseMan;
    float Time = 0;
    int bullet_val = 1;
    TemplateRef Projectile;

    static inline const ProjectileAim aim{0, 0, -89, -89};

    static void describe(TypeBuilder<Level18Script>& t);

    void start() override;

    void KillVictim();
    void FailLate();

protected:
    void fire_projectile(Vec3 from) override;
};

// Whether the staged kill may still happen: the target is there, the player has not been
// spotted (the detection script is off) and nothing decisive has happened.
bool staged_kill_due(const Ref<SceneObject>& target);

} // namespace veltrane
