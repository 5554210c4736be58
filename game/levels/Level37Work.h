#pragma once
// The running-target levels: a while into play four of the level's people break into a run,
// each through its own behaviour controller. The other four references are only scene data.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level37Work : public Behaviour {
    VELTRANE_COMPONENT(Level37Work, Behaviour)
public:
    static constexpr float run_delay = 20; // seconds of game time after the script starts

    Ref<SceneObject> Black, WhiteGlasses, WhiteShirtShort, Alena; // not used
    Ref<SceneObject> FunkyBoy, BlackShirtShort, WhiteBeared, FemaleWithCoat;
    bool Flag1 = false, Flag2 = false; // not used

    static void describe(TypeBuilder<Level37Work>& t);

    void start() override;
    // Sends the four runners off; one that is gone, or has no controller, is skipped.
    void run_people();
};

} // namespace veltrane
