#pragma once
// A walker who changes when a civilian reaches its volume: `p1` gives way to `p2`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_2 : public Behaviour {
    VELTRANE_COMPONENT(level_2, Behaviour)
public:
    Ref<SceneObject> p1, p2;

    static void describe(TypeBuilder<level_2>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
