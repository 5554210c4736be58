/*
 * Throws the camera to a fresh random offset on each frame of a shake, until the game time
 * gathered reaches the duration; calling shake() again restarts the clock.
 */
#include "game/weapon/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/PlayerSettings.h"

namespace veltrane {

void CameraShake::describe(TypeBuilder<CameraShake>&) {}

void CameraShake::shake(float duration, float strength) {
    duration_ = duration;
    strength_ = strength;
    elapsed_ = 0;
    shaking_ = true;
}

void CameraShake::update() {
    if (!shaking_) return;
    if (elapsed_ >= duration_) {
        shaking_ = false;
        return;
    }
    // Reduced motion keeps the step back from the bullet but not the jolt.
    const bool still = PlayerSettings::current().reduce_motion;
    const float x = still ? 0 : Random::range(-1.0f, 1.0f);
    const float y = still ? 0 : Random::range(-1.0f, 1.0f);
    transform().set_local_position({x * strength_, y * strength_, -10});
    // Game time, so slow motion stretches the shake: at half speed 0.15 s lasts 0.3 s.
    elapsed_ += Time::delta_time;
}

VELTRANE_REGISTER(CameraShake)

} // namespace veltrane
