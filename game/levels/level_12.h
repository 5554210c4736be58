#pragma once
// The bomber in the crowd: the civilians stand talking; when the bomber reaches the crowd's
// volume he shows his bomb, and 3 s later everyone near is blown apart (ragdolls in their
// place, two explosions) and 3 s after that the level reports "failed" over the result key.
// Losing any civilian but the first also reports "failed". It never reports a success.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class level_12 : public Behaviour {
    VELTRANE_COMPONENT(level_12, Behaviour)
public:
    std::vector<Ref<SceneObject>> civil, civil_ragdols; // same length, same order
    Ref<SceneObject> civil_enemy, civil_enemy_ragdoll, goal_1, gun, Explosion, Explosion_2;
    bool check = true; // watching
    bool temp = false; // a result has been written

    static constexpr float fuse_time = 3;
    static constexpr float report_time = 3;

    static void describe(TypeBuilder<level_12>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine blast();
};

} // namespace veltrane
