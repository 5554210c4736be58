#pragma once
// The double agent and his bodyguard: once one of them is down, the survivor runs and the
// people around panic. The rule is armed 2 s after the level starts and fires once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level25Work : public Behaviour {
    VELTRANE_COMPONENT(Level25Work, Behaviour)
public:
    Ref<SceneObject> BodyGuard, ManWithJacket; // kept for the scene
    bool flag = false;                         // armed

    static void describe(TypeBuilder<Level25Work>& t);

    void start() override;
    void update() override;
    void SetFlag();
};

} // namespace veltrane
