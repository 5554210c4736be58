#pragma once
// Marks its level as one of the scripted first levels; it has nothing to stage.
#include "engine/core/Behaviour.h"

namespace veltrane {

class level_4 : public Behaviour {
    VELTRANE_COMPONENT(level_4, Behaviour)
public:
    static void describe(TypeBuilder<level_4>&) {}
};

} // namespace veltrane
