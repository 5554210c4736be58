#pragma once
// The hostage scene's opening pose: the man threatens, the woman cowers.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class level_13 : public Behaviour {
    VELTRANE_COMPONENT(level_13, Behaviour)
public:
    Ref<SceneObject> male, male_ragdoll;
    Ref<Animator> female2;

    static void describe(TypeBuilder<level_13>& t);

    void start() override;
};

} // namespace veltrane
