/*
 * Puts the Animator on the same object into a chosen state at start and, with hold set, plays that
 * state again in any late update that finds the Animator in another one.
 */
#include "engine/anim/AnimatorStartState.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace veltrane {

void AnimatorStartState::describe(TypeBuilder<AnimatorStartState>& t) {
    t.field("state", &AnimatorStartState::state)
        .field("normalized_time", &AnimatorStartState::normalized_time)
        .field("hold", &AnimatorStartState::hold);
}

void AnimatorStartState::start() {
    held_time_ = normalized_time;
    if (Animator* a = get_component<Animator>()) a->play(state, normalized_time);
}

void AnimatorStartState::late_update() {
    Animator* a = hold ? get_component<Animator>() : nullptr;
    if (!a) return;
    if (a->is_in_state(state)) {
        // Saved as the point to resume from after a transition.
        held_time_ = a->normalized_time();
        held_length_ = a->current_state_info().length;
        return;
    }
    // A transition took it away: back, a frame further on in the held state's own time.
    held_time_ += Time::delta_time / std::max(0.1f, held_length_);
    // Only the fraction is passed on, so the held state loops: 2.25 resumes at 0.25.
    a->play(state, held_time_ - std::floor(held_time_));
}

VELTRANE_REGISTER(AnimatorStartState)

} // namespace veltrane
