#pragma once
// Keeps its object turned towards `target`, every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class look2 : public Behaviour {
    VELTRANE_COMPONENT(look2, Behaviour)
public:
    Ref<SceneObject> target;

    static void describe(TypeBuilder<look2>& t);

    void update() override;
};

} // namespace veltrane
