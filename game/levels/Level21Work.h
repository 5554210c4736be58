#pragma once
// Three plotters at a table and two bystanders. Each time the scene's event calls DoAnimation,
// the plotters still standing turn nervous over every one of them already gone, and the
// bystanders run off along their path. The operation may be called over and over: it only
// looks at who is gone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level21Work : public Behaviour {
    VELTRANE_COMPONENT(Level21Work, Behaviour)
public:
    Ref<SceneObject> Fat, Black, Blue;
    Ref<SceneObject> Ch1, Ch2;
    Ref<SceneObject> PathForFat, PathForBlack, PathForBlue, PathFor1Ch;
    bool flag = false;         // kept for the scene; the logic reads neither
    float TimeToFailLevel = 0; // this nor flag

    static void describe(TypeBuilder<Level21Work>& t);

    void DoAnimation();
};

} // namespace veltrane
