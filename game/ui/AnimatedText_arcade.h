#pragma once
// The arcade mission text panel of the selection screen (see SelectionMissionText).
#include "game/ui/SelectionMissionText.h"

namespace veltrane {

class AnimatedText_arcade : public SelectionMissionText {
    VELTRANE_COMPONENT(AnimatedText_arcade, SelectionMissionText)
public:
    // The last one created; null once its scene is gone.
    static inline Ref<AnimatedText_arcade> instance;

    static void describe(TypeBuilder<AnimatedText_arcade>& t);

    const std::vector<std::string>& MissionStateMent_arcade() const { return statements; }

protected:
    int mode() const override;
    void publish() override { instance = ref(this); }
};

} // namespace veltrane
