#pragma once
// The rifleman and his victim: `Time` seconds into the mission, unless the player has been
// spotted or has decided the mission, the rifleman stops and shoots `civilian_to_die`, who falls
// where he stands; 2 s later, still undecided, the target is lost.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level45Work : public Behaviour {
    VELTRANE_COMPONENT(Level45Work, Behaviour)
public:
    Ref<SceneObject> RealTarget, civilian_to_die;
    float Time = 0;

    static void describe(TypeBuilder<Level45Work>& t);

    void start() override;

    void KillVictim();
    void FailLate();
};

} // namespace veltrane
