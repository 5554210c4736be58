#pragma once
// A short shake of the bullet camera at impact: 0.15 s of random offsets of strength 0.4,
// 10 units behind the bullet. It does not move the camera back; the pull-back goes on from
// where the shake left it.
#include "engine/core/Behaviour.h"

namespace veltrane {

class CameraShake : public Behaviour {
    VELTRANE_COMPONENT(CameraShake, Behaviour)
public:
    static void describe(TypeBuilder<CameraShake>& t);

    void start() override { shake(0.15f, 0.4f); }
    void update() override;

    void shake(float duration, float strength);

private:
    float duration_ = 0, strength_ = 0, elapsed_ = 0;
    bool shaking_ = false;
};

} // namespace veltrane
