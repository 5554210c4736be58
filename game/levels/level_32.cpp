/*
 * Starts the police siren when the level starts; nothing in this component stops it or watches the
 * mission's result.
 */
#include "game/levels/level_32.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/SirenSteps.h"

namespace veltrane {

void level_32::describe(TypeBuilder<level_32>& t) {
    t.field("police_siren_sound", &level_32::police_siren_sound);
}

void level_32::start() {
    siren::play(police_siren_sound);
}

VELTRANE_REGISTER(level_32)

} // namespace veltrane
