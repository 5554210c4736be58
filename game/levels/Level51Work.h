#pragma once
// The commando's path: three enemies walk their beat while the commando sneaks in. The first of
// them to fall sends the others to cover, and from then on their fire wounds the commando (5
// every 1.5 s) until the player clears them; the commando's own death fails the mission.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/levels/EscortWork.h"

namespace veltrane {

class Level51Work : public EscortWork {
    VELTRANE_COMPONENT(Level51Work, EscortWork)
public:
    static constexpr int wound = 5;
    static constexpr float wound_period = 1.5f;

    Ref<SceneObject> enemy1, enemy2, enemy3;
    float AgentHealth = 100; // not used
    bool Flag1 = false;      // arms the reaction to the first death
    bool DeadFlag = false;   // the commando has bled out
    int bullet_val = 1;
    TemplateRef Projectile;

    static void describe(TypeBuilder<Level51Work>& t);

    void start() override;
    void update() override;

    void AgentSneak();
    void AgentCover();

private:
    Routine wound_agent();
    void note_death();
};

} // namespace veltrane
