#pragma once
// The objective on the mission screen: the mission-screen text of the selected mission of the
// current mode, shown at once on the text of `mission_briefing`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class AnimatedText3 : public Behaviour {
    VELTRANE_COMPONENT(AnimatedText3, Behaviour)
public:
    Ref<Text> TextArea; // not used
    std::vector<std::string> MissionStateMent, MissionStateMent_arcade, MissionStateMent_brave;
    int CharterIndex = 0;
    Ref<Text> text_desp; // the text of `mission_briefing`, taken when enabled
    Ref<SceneObject> mission_briefing;

    static void describe(TypeBuilder<AnimatedText3>& t);

    void on_enable() override;
};

} // namespace veltrane
