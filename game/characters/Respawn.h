#pragma once
// A trigger volume that sends whatever enters it back to `RespawnNode`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Respawn : public Behaviour {
    VELTRANE_COMPONENT(Respawn, Behaviour)
public:
    Ref<SceneObject> RespawnNode;

    static void describe(TypeBuilder<Respawn>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
