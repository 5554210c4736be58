/*
 * Writes the stored total score into the briefing's score line on every update, reading the
 * preference afresh each time so that a changed total shows on the next frame.
 */
#include "game/levels/level42work.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/missions/mission_briefing_script.h"
#include "game/state/Keys.h"

#include <string>

namespace veltrane {

void level42work::update() {
    show_score_line();
}

void level42work::show_score_line() {
    const mission_briefing_script* loader = mission_briefing_script::instance.get();
    // Without a loader or its text the call does nothing, and the next update tries again.
    if (!loader || !loader->score_text) return;
    Text& line = *loader->score_text;
    line.set_enabled(true);
    line.text = "Score " + std::to_string(Prefs::get_int(keys::total_score));
}

VELTRANE_REGISTER(level42work)

} // namespace veltrane
