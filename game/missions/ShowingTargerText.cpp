/*
 * Copies one line of `Texts`, chosen by the campaign level, into `TargetText` once at start.
 */
#include "game/missions/ShowingTargerText.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void ShowingTargerText::describe(TypeBuilder<ShowingTargerText>& t) {
    t.field("TargetText", &ShowingTargerText::TargetText).field("Texts", &ShowingTargerText::Texts);
}

void ShowingTargerText::start() {
    // A level without an entry keeps the text already there.
    if (const std::string* line = mission::at(Texts, mission::campaign_level()); line && TargetText)
        TargetText->text = *line;
}

VELTRANE_REGISTER(ShowingTargerText)

} // namespace veltrane
