#pragma once
// The helicopter's deadline: two minutes after the level starts, and ten seconds of grace
// after that, a helicopter still not brought down has got away with the intel.
#include "engine/core/Behaviour.h"

namespace veltrane {

class Level31Work : public Behaviour {
    VELTRANE_COMPONENT(Level31Work, Behaviour)
public:
    static constexpr float first_wait = 120; // seconds
    static constexpr float grace = 10;

    static void describe(TypeBuilder<Level31Work>& t);

    void start() override;
    void deadline();
    void fail_late();
};

} // namespace veltrane
