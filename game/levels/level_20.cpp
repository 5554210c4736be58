/*
 * Plays a police siren from the level's start and lets a shared per-frame rule end it; an
 * operation registered by name can silence it sooner.
 */
#include "game/levels/level_20.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/SirenSteps.h"

namespace veltrane {

void level_20::describe(TypeBuilder<level_20>& t) {
    t.field("police_siren_sound", &level_20::police_siren_sound).field("flag", &level_20::flag);
    t.op("stop_siren", &level_20::stop_siren);
}

void level_20::start() {
    siren::play(police_siren_sound);
}

void level_20::update() {
    siren::stop_when_decided(police_siren_sound, flag);
}

// Does not set flag, so update keeps applying its rule afterwards.
void level_20::stop_siren() {
    siren::stop(police_siren_sound);
}

VELTRANE_REGISTER(level_20)

} // namespace veltrane
