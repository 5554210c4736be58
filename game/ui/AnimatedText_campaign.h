#pragma once
// The campaign mission text panel of the selection screen (see SelectionMissionText).
#include "game/ui/SelectionMissionText.h"

namespace veltrane {

class AnimatedText_campaign : public SelectionMissionText {
    VELTRANE_COMPONENT(AnimatedText_campaign, SelectionMissionText)
public:
    // The last one created; null once its scene is gone.
    static inline Ref<AnimatedText_campaign> instance;

    static void describe(TypeBuilder<AnimatedText_campaign>& t);

    const std::vector<std::string>& MissionStateMent() const { return statements; }

protected:
    int mode() const override;
    void publish() override { instance = ref(this); }
};

} // namespace veltrane
