#pragma once
// Shows a blood decal on a dead body a little after it lands.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace veltrane {

class OnBlood : public Behaviour {
    VELTRANE_COMPONENT(OnBlood, Behaviour)
public:
    float Time = 0; // seconds after start
    Ref<SceneObject> blood;

    static void describe(TypeBuilder<OnBlood>& t);

    void start() override { invoke("MyFun", Time); }
    void MyFun() {
        if (blood) blood->set_active(true);
    }
};

} // namespace veltrane
