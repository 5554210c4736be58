#pragma once
// A fast projectile: 90 units per second, gone after 0.5 s.
#include "engine/core/Behaviour.h"

namespace veltrane {

class bulet_projectile_move : public Behaviour {
    VELTRANE_COMPONENT(bulet_projectile_move, Behaviour)
public:
    static constexpr float speed = 90;

    static void describe(TypeBuilder<bulet_projectile_move>& t);

    void start() override;
    void update() override;
};

} // namespace veltrane
