#pragma once
// Counts the mission's targets down as they die.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class DecreaseCounter : public Behaviour {
    VELTRANE_COMPONENT(DecreaseCounter, Behaviour)
public:
    // A score-target mission reached its score when a target died.
    static inline bool score_complete_check = false;

    // The last one created; null once its scene is gone.
    static inline Ref<DecreaseCounter> instance;

    static void describe(TypeBuilder<DecreaseCounter>& t);

    void awake() override;
};

} // namespace veltrane
