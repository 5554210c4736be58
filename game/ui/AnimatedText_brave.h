#pragma once
// The brave heart mission text panel of the selection screen (see SelectionMissionText).
#include "game/ui/SelectionMissionText.h"

namespace veltrane {

class AnimatedText_brave : public SelectionMissionText {
    VELTRANE_COMPONENT(AnimatedText_brave, SelectionMissionText)
public:
    // The last one created; null once its scene is gone.
    static inline Ref<AnimatedText_brave> instance;

    static void describe(TypeBuilder<AnimatedText_brave>& t);

    const std::vector<std::string>& MissionStateMent_brave() const { return statements; }

protected:
    int mode() const override;
    void publish() override { instance = ref(this); }
};

} // namespace veltrane
