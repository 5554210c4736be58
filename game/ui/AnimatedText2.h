#pragma once
// The short objective of the mission screen shown at once (no typing) from the scene's own
// lists, for the selected mission of the current mode.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class AnimatedText2 : public Behaviour {
    VELTRANE_COMPONENT(AnimatedText2, Behaviour)
public:
    std::vector<std::string> MissionStateMent, MissionStateMent_arcade, MissionStateMent_brave;
    Ref<Text> text_short_desp;
    float waitTime = 0.025f; // the typewriter is carried but never started

    static void describe(TypeBuilder<AnimatedText2>& t);

    void on_enable() override;
};

} // namespace veltrane
