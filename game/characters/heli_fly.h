#pragma once
// A helicopter flying a straight line, up or forward, for 8 s (or for ever).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class heli_fly : public Behaviour {
    VELTRANE_COMPONENT(heli_fly, Behaviour)
public:
    bool fly_bool = false;
    int direction = 0; // 0 up, 1 forward
    int speed = 1;
    bool end_bool = true; // stop after 8 s

    static inline Ref<heli_fly> instance;

    static void describe(TypeBuilder<heli_fly>& t);

    void start() override;
    void update() override;
    void end() { fly_bool = false; }

private:
    Vec3 flight_{0, 0, 0};
};

} // namespace veltrane
