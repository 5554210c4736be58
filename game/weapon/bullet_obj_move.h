#pragma once
// A slow bullet prop: 10 units per second, for as long as it lives.
#include "engine/core/Behaviour.h"

namespace veltrane {

class bullet_obj_move : public Behaviour {
    VELTRANE_COMPONENT(bullet_obj_move, Behaviour)
public:
    static constexpr float speed = 10;

    static void describe(TypeBuilder<bullet_obj_move>& t);

    void update() override;
};

} // namespace veltrane
