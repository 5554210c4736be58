#pragma once
// Counts the mission's targets down as they die: one per marked target character, lowering
// the completion check's count exactly once, however much more damage the body takes.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class DecreaseCounter : public Behaviour {
    VELTRANE_COMPONENT(DecreaseCounter, Behaviour)
public:
    bool flag = false; // armed at start, cleared by the one decrement

    // A score-target mission reached its score when a target died.
    static inline bool score_complete_check = false;

    // The last one created; null once its scene is gone.
    static inline Ref<DecreaseCounter> instance;

    static void describe(TypeBuilder<DecreaseCounter>& t);

    void awake() override;
    void start() override;
    void update() override { count_death(); }
    // A record that takes its character out of play at death must not hide that death from
    // the count, so the test also runs when the character goes inactive or away.
    void on_disable() override { count_death(); }
    void on_destroy() override { count_death(); }

private:
    void count_death();
};

} // namespace veltrane
