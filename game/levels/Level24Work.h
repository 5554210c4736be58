#pragma once
// Four gangsters on the street corner: once one of them is down (three left), the rest run for
// the exits. The rule is armed 2 s after the level starts and fires once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level24Work : public Behaviour {
    VELTRANE_COMPONENT(Level24Work, Behaviour)
public:
    Ref<SceneObject> Cap, Green, Grey, Red;
    Ref<SceneObject> PathForCap, PathForGreen, PathForGrey, PathForRed; // kept for the scene
    bool flag = false;                                                  // armed

    static void describe(TypeBuilder<Level24Work>& t);

    void start() override;
    void update() override;
    void SetFlag();
};

} // namespace veltrane
