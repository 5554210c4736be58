#pragma once
// A panel that hides itself `self_off_val` seconds after each time it is shown (a showing
// again before then starts the wait over).
#include "engine/core/Behaviour.h"

namespace veltrane {

class self_off : public Behaviour {
    VELTRANE_COMPONENT(self_off, Behaviour)
public:
    float self_off_val = 0; // seconds

    static void describe(TypeBuilder<self_off>& t);

    void on_enable() override;
    void hide_self();
};

} // namespace veltrane
