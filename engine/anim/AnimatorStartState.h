#pragma once
// Starts the Animator on the same object in a named state instead of its default one (a
// character placed mid-action). With `hold` it keeps it there, looping, whatever the
// parameters say (the poses of the developer gallery).
#include "engine/core/Behaviour.h"

#include <string>

namespace veltrane {

class AnimatorStartState : public Behaviour {
    VELTRANE_COMPONENT(AnimatorStartState, Behaviour)
public:
    std::string state;
    float normalized_time = 0;
    bool hold = false;

    static void describe(TypeBuilder<AnimatorStartState>& t);
    void start() override;
    // After the animation step, so what is drawn is the held state.
    void late_update() override;

private:
    float held_time_ = 0;
    float held_length_ = 1; // seconds, of the held state
};

} // namespace veltrane
