#pragma once
// A volume on the target's way: when "Real Target" reaches it, the whole scene panics, once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level19Script : public Behaviour {
    VELTRANE_COMPONENT(Level19Script, Behaviour)
public:
    bool flag = true;                  // armed
    Ref<SceneObject> Enemy, EnemyPath; // not used

    static void describe(TypeBuilder<Level19Script>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
