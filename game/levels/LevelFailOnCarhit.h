#pragma once
// A volume that loses the mission when a "Fail Cube" (the car on its run) reaches it: the car
// blows apart (when `failed_script_object` carries its explosion), every character halts and
// the target-lost failure is reported. Each contact reports again; the outcome controller
// takes only the first.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class LevelFailOnCarhit : public Behaviour {
    VELTRANE_COMPONENT(LevelFailOnCarhit, Behaviour)
public:
    Ref<SceneObject> failed_script_object; // optional

    static void describe(TypeBuilder<LevelFailOnCarhit>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
