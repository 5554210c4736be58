/*
 * Runs a police siren from the level's start until a shared per-frame rule finds the mission
 * decided, or until the named stop operation is called.
 */
#include "game/levels/level_6.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/SirenSteps.h"

namespace veltrane {

void level_6::describe(TypeBuilder<level_6>& t) {
    t.field("police_siren_sound", &level_6::police_siren_sound).field("flag", &level_6::flag);
    t.op("stop_siren", &level_6::stop_siren);
}

void level_6::start() {
    siren::play(police_siren_sound);
}

void level_6::update() {
    siren::stop_when_decided(police_siren_sound, flag);
}

// Silences the source without touching flag, which belongs to the frame rule.
void level_6::stop_siren() {
    siren::stop(police_siren_sound);
}

VELTRANE_REGISTER(level_6)

} // namespace veltrane
