#pragma once
// A trigger volume that alerts a patrol enemy when a bullet (tag `Bullet`) passes through it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class bullet_hit_alert : public Behaviour {
    VELTRANE_COMPONENT(bullet_hit_alert, Behaviour)
public:
    Ref<SceneObject> enemy;

    static void describe(TypeBuilder<bullet_hit_alert>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
