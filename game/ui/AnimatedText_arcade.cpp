/*
 * Ties the shared mission panel to arcade mode, whose number the base class uses to find
 * objectives and saved progress.
 */
#include "game/ui/AnimatedText_arcade.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/GameMode.h"

namespace veltrane {

void AnimatedText_arcade::describe(TypeBuilder<AnimatedText_arcade>& t) {
    t.field("MissionStateMent_arcade", &AnimatedText_arcade::statements);
}

int AnimatedText_arcade::mode() const {
    return arcade_mode;
}

VELTRANE_REGISTER(AnimatedText_arcade)

} // namespace veltrane
