#pragma once
// Keeps its object turned towards the scene object named `player`, found when it starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class look1 : public Behaviour {
    VELTRANE_COMPONENT(look1, Behaviour)
public:
    Ref<SceneObject> target;

    static void describe(TypeBuilder<look1>& t);

    void start() override;
    void update() override;
};

} // namespace veltrane
