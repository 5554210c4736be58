#pragma once
// On an innocent character: its death fails the mission, once.
#include "engine/core/Behaviour.h"

namespace veltrane {

class FailDueToInnocentKill : public Behaviour {
    VELTRANE_COMPONENT(FailDueToInnocentKill, Behaviour)
public:
    bool flag = false; // armed at start, cleared by the one report

    static void describe(TypeBuilder<FailDueToInnocentKill>& t);

    void start() override { flag = true; }
    void update() override { report_death(); }
    // As for the target count: a death that takes the character out of play still fails.
    void on_disable() override { report_death(); }
    void on_destroy() override { report_death(); }

private:
    void report_death();
};

} // namespace veltrane
