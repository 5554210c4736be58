/*
 * Advances a progress bar by frames, not by time or real loading progress: from 0 it stops at 101,
 * as 100 still passes the check, unless the slider's own maximum is lower.
 */
#include "game/weapon/SliderScript.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace veltrane {

void SliderScript::describe(TypeBuilder<SliderScript>& t) {
    t.field("loadingBar", &SliderScript::loadingBar);
}

void SliderScript::update() {
    if (loadingBar && loadingBar->value() <= 100) loadingBar->set_value(loadingBar->value() + 1);
}

VELTRANE_REGISTER(SliderScript)

} // namespace veltrane
