#pragma once
// Waits, looking once per frame, for a scene object named "Trigger" to appear, then tags it
// "Player" so that the volumes watching for the player take it for him.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class sample : public Behaviour {
    VELTRANE_COMPONENT(sample, Behaviour)
public:
    Ref<SceneObject> advpla; // not used
    Ref<SceneObject> ta;     // the object found

    static void describe(TypeBuilder<sample>& t);

    void start() override;

private:
    Routine find_trigger();
};

} // namespace veltrane
