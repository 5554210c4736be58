#pragma once
// Keeps its object turned towards `target`, every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class look : public Behaviour {
    VELTRANE_COMPONENT(look, Behaviour)
public:
    Ref<SceneObject> target;

    static void describe(TypeBuilder<look>& t);

    void update() override;
};

} // namespace veltrane
