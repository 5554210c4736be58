#pragma once
// The execution scene's opening pose: the victim prays, the gunman aims at him.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class level_15 : public Behaviour {
    VELTRANE_COMPONENT(level_15, Behaviour)
public:
    Ref<Animator> animvictim, animvillian;

    static void describe(TypeBuilder<level_15>& t);

    void start() override;
};

} // namespace veltrane
