#pragma once
// Keeps the briefing's score line showing the stored total score, every frame.
#include "engine/core/Behaviour.h"

namespace veltrane {

class level42work : public Behaviour {
    VELTRANE_COMPONENT(level42work, Behaviour)
public:
    static void describe(TypeBuilder<level42work>&) {}

    void update() override;
    // Shows "Score " + the stored total on the briefing's score line; score missions share it.
    static void show_score_line();
};

} // namespace veltrane
