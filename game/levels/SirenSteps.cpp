/*
 * Guards play and stop against an unset sound, and ends the siren from the enemy counter's `flag`,
 * with the caller holding `stopped` between calls.
 */
#include "game/levels/SirenSteps.h"

#include "engine/audio/AudioSource.h"
#include "game/missions/EnemyCounter.h"

namespace veltrane::siren {

void play(const Ref<AudioSource>& sound) {
    if (sound) sound->play();
}

void stop(const Ref<AudioSource>& sound) {
    if (sound) sound->stop();
}

void stop_when_decided(const Ref<AudioSource>& sound, bool& stopped) {
    const EnemyCounter* counter = EnemyCounter::instance.get();
    // A missing counter counts as undecided, so `stopped` stays false and a later call can still
    // act.
    if (stopped || !counter || counter->flag) return;
    stopped = true;
    stop(sound);
}

} // namespace veltrane::siren
