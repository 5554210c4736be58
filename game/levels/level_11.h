#pragma once
// The rope and the cabin: a rope reaching the volume swaps the hanging rope for the climbing one
// and the climber starts up; a civilian reaching it starts the escape, which opens the cabin,
// hides the climber 17 s later and shows him away, and 12 s after that reports "failed" over the
// result key.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Animator;

class level_11 : public Behaviour {
    VELTRANE_COMPONENT(level_11, Behaviour)
public:
    Ref<Animator> anim;
    Ref<SceneObject> ch1, ch2, rp1, rp2, cabin;

    static constexpr float climb_time = 17;
    static constexpr float away_time = 12;

    static void describe(TypeBuilder<level_11>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine escape();
};

} // namespace veltrane
