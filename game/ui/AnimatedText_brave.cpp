/*
 * Ties the shared mission panel to brave heart mode, whose number the base class uses to find
 * objectives and saved progress.
 */
#include "game/ui/AnimatedText_brave.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/GameMode.h"

namespace veltrane {

void AnimatedText_brave::describe(TypeBuilder<AnimatedText_brave>& t) {
    t.field("MissionStateMent_brave", &AnimatedText_brave::statements);
}

int AnimatedText_brave::mode() const {
    return brave_heart_mode;
}

VELTRANE_REGISTER(AnimatedText_brave)

} // namespace veltrane
