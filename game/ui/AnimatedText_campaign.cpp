/*
 * Ties the shared mission panel to campaign mode, whose number the base class uses to find
 * objectives and saved progress.
 */
#include "game/ui/AnimatedText_campaign.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/GameMode.h"

namespace veltrane {

void AnimatedText_campaign::describe(TypeBuilder<AnimatedText_campaign>& t) {
    t.field("MissionStateMent", &AnimatedText_campaign::statements);
}

int AnimatedText_campaign::mode() const {
    return campaign_mode;
}

VELTRANE_REGISTER(AnimatedText_campaign)

} // namespace veltrane
