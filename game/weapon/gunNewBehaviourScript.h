#pragma once
// A prop gun that fires one bullet a second on its own for as long as it is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class gunNewBehaviourScript : public Behaviour {
    VELTRANE_COMPONENT(gunNewBehaviourScript, Behaviour)
public:
    TemplateRef bullet;
    Ref<SceneObject> start_point;
    Ref<Animator> anim; // its `Fire` parameter follows each shot
    float bullet_force = 0;

    static void describe(TypeBuilder<gunNewBehaviourScript>& t);

    void update() override;

private:
    Routine fire_once();
    bool fire = true;
};

} // namespace veltrane
