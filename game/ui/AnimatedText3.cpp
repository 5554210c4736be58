/*
 * Refills the three objective lists from the mission table each time the component is enabled,
 * then writes one entry to the briefing element. The current mode picks the list, and that mode's
 * saved selection picks the entry. If the element, the mode or the index cannot be used, the
 * element's text stays as it was.
 */
#include "game/ui/AnimatedText3.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/ui/ObjectiveTexts.h"

namespace veltrane {

void AnimatedText3::describe(TypeBuilder<AnimatedText3>& t) {
    t.field("TextArea", &AnimatedText3::TextArea)
        .field("MissionStateMent", &AnimatedText3::MissionStateMent)
        .field("MissionStateMent_arcade", &AnimatedText3::MissionStateMent_arcade)
        .field("MissionStateMent_brave", &AnimatedText3::MissionStateMent_brave)
        .field("CharterIndex", &AnimatedText3::CharterIndex)
        .field("text_desp", &AnimatedText3::text_desp)
        .field("mission_briefing", &AnimatedText3::mission_briefing);
}

void AnimatedText3::on_enable() {
    MissionStateMent = objectives::mission_screen(campaign_mode);
    MissionStateMent_arcade = objectives::mission_screen(arcade_mode);
    MissionStateMent_brave = objectives::mission_screen(brave_heart_mode);

    Text* text = mission_briefing ? mission_briefing->get_component<Text>() : nullptr;
    text_desp = ref(text);
    const int mode = MyLevelSelection::game_mode_number;
    // The lists are already filled by now. The range test must come before game_modes is indexed
    // with the mode.
    if (!text || mode < 0 || mode >= static_cast<int>(game_modes.size())) return;
    // A mode in range that is neither campaign nor arcade reads the brave heart list.
    const std::vector<std::string>& list = mode == campaign_mode ? MissionStateMent
                                           : mode == arcade_mode ? MissionStateMent_arcade
                                                                 : MissionStateMent_brave;
    const int index = Prefs::get_int(game_modes[static_cast<size_t>(mode)].selected_mission);
    // Without a mission table the lists are empty, so even index 0 fails here and nothing is
    // written.
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        text->text = list[static_cast<size_t>(index)];
}

VELTRANE_REGISTER(AnimatedText3)

} // namespace veltrane
