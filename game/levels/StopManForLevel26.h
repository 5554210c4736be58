#pragma once
// A man who walks up and stops to talk at "Stop Cube"; `flag` clears once he has stopped, which
// is what the meeting's level script waits for.
#include "engine/core/Behaviour.h"

namespace veltrane {

class StopManForLevel26 : public Behaviour {
    VELTRANE_COMPONENT(StopManForLevel26, Behaviour)
public:
    bool flag = true; // still walking

    static void describe(TypeBuilder<StopManForLevel26>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
