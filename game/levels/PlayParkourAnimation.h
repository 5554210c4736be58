#pragma once
// A character who breaks into a run at the object named "Run", turning to face down the
// escape route unless it is turned some other way.
#include "engine/core/Behaviour.h"

namespace veltrane {

class PlayParkourAnimation : public Behaviour {
    VELTRANE_COMPONENT(PlayParkourAnimation, Behaviour)
public:
    bool rotate_object_bycursor = false;

    static void describe(TypeBuilder<PlayParkourAnimation>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
