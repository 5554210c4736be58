#pragma once
// Outcome controller of a mission: result panels, rewards and the next mission.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class GameStat : public Behaviour {
    VELTRANE_COMPONENT(GameStat, Behaviour)
public:
    // Pacing of the skip offer.
    static inline int skip_level_val = 0;
    // Pacing of a main menu hint.
    static inline int DummyStats = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<GameStat> instance;

    static void describe(TypeBuilder<GameStat>& t);

    void awake() override;
};

} // namespace veltrane
