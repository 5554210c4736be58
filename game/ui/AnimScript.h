#pragma once
// Carried by animated scene props; it has no behaviour of its own.
#include "engine/core/Behaviour.h"

namespace veltrane {

class AnimScript : public Behaviour {
    VELTRANE_COMPONENT(AnimScript, Behaviour)
};

} // namespace veltrane
