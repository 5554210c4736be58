#pragma once
// Names the people of its level for the designer; the level plays without logic of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_3 : public Behaviour {
    VELTRANE_COMPONENT(level_3, Behaviour)
public:
    Ref<SceneObject> cam, victim, perpetrator;

    static void describe(TypeBuilder<level_3>& t);
};

} // namespace veltrane
