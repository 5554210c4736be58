/*
 * Writes the selected mission's objective in one step each time the component is enabled. The
 * current mode chooses both the list and the store key that holds the index, and the text stays
 * unchanged when either the mode or the index is out of range.
 */
#include "game/ui/AnimatedText2.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"

namespace veltrane {

void AnimatedText2::describe(TypeBuilder<AnimatedText2>& t) {
    t.field("MissionStateMent", &AnimatedText2::MissionStateMent)
        .field("MissionStateMent_arcade", &AnimatedText2::MissionStateMent_arcade)
        .field("MissionStateMent_brave", &AnimatedText2::MissionStateMent_brave)
        .field("text_short_desp", &AnimatedText2::text_short_desp)
        .field("waitTime", &AnimatedText2::waitTime);
}

void AnimatedText2::on_enable() {
    const std::vector<std::string>* list = nullptr;
    switch (MyLevelSelection::game_mode_number) {
    case campaign_mode:
        list = &MissionStateMent;
        break;
    case arcade_mode:
        list = &MissionStateMent_arcade;
        break;
    case brave_heart_mode:
        list = &MissionStateMent_brave;
        break;
    default:
        // Leaving on an unknown mode also protects the game_modes lookup below, which uses the
        // mode number as its index.
        return;
    }
    const int index = Prefs::get_int(
        game_modes[static_cast<size_t>(MyLevelSelection::game_mode_number)].selected_mission);
    // The stored index is not clamped as in progress::selected_mission: with 35 entries, 35 writes
    // nothing.
    if (index < 0 || static_cast<size_t>(index) >= list->size()) return;
    if (Text* text = text_short_desp.get()) text->text = (*list)[static_cast<size_t>(index)];
}

VELTRANE_REGISTER(AnimatedText2)

} // namespace veltrane
