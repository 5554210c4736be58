#pragma once
// Stops a scripted character at the marker named `stop_here`: its agent goes off and its
// behaviour controller turns idle.
#include "engine/core/Behaviour.h"

namespace veltrane {

class stop_at_point : public Behaviour {
    VELTRANE_COMPONENT(stop_at_point, Behaviour)
public:
    static void describe(TypeBuilder<stop_at_point>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
