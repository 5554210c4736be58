#pragma once
// An arrow that points home: it turns towards the object tagged `Base` until something tagged
// `Base` stands in its trigger volume, and then it goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class IndicateBase : public Behaviour {
    VELTRANE_COMPONENT(IndicateBase, Behaviour)
public:
    bool lookAtBase = false;
    Ref<SceneObject> LookAtMe;

    static void describe(TypeBuilder<IndicateBase>& t);

    void start() override;
    void update() override;
    void on_trigger_stay(Collider& other) override;
};

} // namespace veltrane
