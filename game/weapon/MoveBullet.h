#pragma once
// A visible bullet of an ordinary shot, flying 15 units per second for 2.5 s. Touching a
// collider named `Trigger` removes it at once.
#include "engine/core/Behaviour.h"

namespace veltrane {

class MoveBullet : public Behaviour {
    VELTRANE_COMPONENT(MoveBullet, Behaviour)
public:
    static constexpr float speed = 15;

    static void describe(TypeBuilder<MoveBullet>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
