#pragma once
// A character who climbs down to a marker and then runs. While the level is released it moves
// straight toward `target` at `speed` (never past it), unless it has arrived or its behaviour
// controller is waiting for the player's bullet; touching the object named "Run" ends the climb:
// its agent comes back on and it runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class climb_down_level34 : public Behaviour {
    VELTRANE_COMPONENT(climb_down_level34, Behaviour)
public:
    bool nav_bool = false;     // the agent has been switched off for the climb
    bool reached_bool = false; // the climb is over
    Ref<SceneObject> target;
    float speed = 1; // units per second

    static void describe(TypeBuilder<climb_down_level34>& t);

    void update() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
