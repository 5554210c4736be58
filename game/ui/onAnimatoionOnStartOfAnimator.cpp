/*
 * Sets the bool parameter named by NameOfAnim to true once, in start, and does nothing if the
 * object has no Animator.
 */
#include "game/ui/onAnimatoionOnStartOfAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void onAnimatoionOnStartOfAnimator::describe(TypeBuilder<onAnimatoionOnStartOfAnimator>& t) {
    t.field("NameOfAnim", &onAnimatoionOnStartOfAnimator::NameOfAnim);
}

void onAnimatoionOnStartOfAnimator::start() {
    if (auto* anim = get_component<Animator>()) anim->set_bool(NameOfAnim, true);
}

VELTRANE_REGISTER(onAnimatoionOnStartOfAnimator)

} // namespace veltrane
