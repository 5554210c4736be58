/*
 * Starts a police siren with the level and hands it to a shared rule every frame, which stops it
 * once the mission is decided.
 */
#include "game/levels/level_16.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/SirenSteps.h"

namespace veltrane {

void level_16::describe(TypeBuilder<level_16>& t) {
    t.field("police_siren_sound", &level_16::police_siren_sound).field("flag", &level_16::flag);
    t.op("stop_siren", &level_16::stop_siren);
}

void level_16::start() {
    siren::play(police_siren_sound);
}

void level_16::update() {
    siren::stop_when_decided(police_siren_sound, flag);
}

// Leaves flag alone, so the frame rule goes on running after this call.
void level_16::stop_siren() {
    siren::stop(police_siren_sound);
}

VELTRANE_REGISTER(level_16)

} // namespace veltrane
