#pragma once
// The siren block the police levels share.
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

namespace siren {

void play(const Ref<AudioSource>& sound);
void stop(const Ref<AudioSource>& sound);
// Once the completion check has disarmed: stops the sound and sets `stopped`, once.
void stop_when_decided(const Ref<AudioSource>& sound, bool& stopped);

} // namespace siren
} // namespace veltrane
