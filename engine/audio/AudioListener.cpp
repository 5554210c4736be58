/*
 * Registers the listener component and exposes its process-wide volume and pause as static fields
 * by name.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
    t.static_field("volume", &AudioListener::volume).static_field("pause", &AudioListener::pause);
}

VELTRANE_REGISTER(AudioListener)

} // namespace veltrane
