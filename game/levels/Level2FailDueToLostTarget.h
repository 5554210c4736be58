#pragma once
// A deadline: the target leaves the area `FailureTime` seconds after the level starts. A
// warning shows at a third of the time (not in the missions that keep quiet about it); at the
// deadline a target still alive loses the mission, unless a result is already on its way or
// the bullet camera is flying the shot that may still get him.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level2FailDueToLostTarget : public Behaviour {
    VELTRANE_COMPONENT(Level2FailDueToLostTarget, Behaviour)
public:
    float FailureTime = 0; // seconds
    Ref<SceneObject> Target;
    Ref<SceneObject> WarningImage; // "Warning Image", found when the level starts

    static void describe(TypeBuilder<Level2FailDueToLostTarget>& t);

    void start() override;
    // Takes the warning down once a deciding shot has handed over to the bullet camera.
    void update() override;
    void show_warning();
    void target_lost();

private:
    bool warned_ = false;
};

} // namespace veltrane
