/*
 * Turns the current game mode and its stored mission index into the name of a link, and opens it
 * when the button is pressed.
 */
#include "game/levels/HintOnLevelFail.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/services/Links.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"

namespace veltrane {

void HintOnLevelFail::describe(TypeBuilder<HintOnLevelFail>& t) {
    t.field("URL", &HintOnLevelFail::URL)
        .field("url_arcade", &HintOnLevelFail::url_arcade)
        .field("url_brave", &HintOnLevelFail::url_brave)
        .field("HintButton", &HintOnLevelFail::HintButton)
        .op("OpenHint", &HintOnLevelFail::OpenHint);
}

// Each mode pairs its own list with its own stored index, and the two must stay matched: in arcade
// mode with a stored index of 3, the answer is entry 3 of `url_arcade`. A mode not listed gives
// null.
const std::string* HintOnLevelFail::hint_link() const {
    switch (mission::game_mode()) {
    case campaign_mode:
        return mission::at(URL, Prefs::get_int(keys::level_num));
    case arcade_mode:
        return mission::at(url_arcade, Prefs::get_int(keys::level_num_arcade));
    case brave_heart_mode:
        return mission::at(url_brave, Prefs::get_int(keys::level_num_brave));
    default:
        return nullptr;
    }
}

void HintOnLevelFail::OpenHint() {
    // The link settings hold the addresses; the opener refuses anything but safe schemes.
    if (const std::string* name = hint_link(); name && !name->empty()) Links::open(*name);
}

VELTRANE_REGISTER(HintOnLevelFail)

} // namespace veltrane
