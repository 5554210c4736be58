/*
 * Keeps the sound state, a mixer and the backend that plays it, in the engine context's slot.
 * Every method but available() fetches it through state(), which demands a living context.
 * mix_frame passes the listener's settings to the mixer before the backend runs, so the backend
 * works with this frame's volume and pause.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/detail/AudioState.h"
#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Time.h"

#include <memory>

namespace veltrane {
namespace {

using detail::AudioState;

AudioState& state() {
    AudioState* s = detail::ContextSlot<AudioState>::get();
    VELTRANE_EXPECTS(s, "audio is used while the engine context lives");
    return *s;
}

} // namespace

void Audio::mix_frame() {
    AudioState& s = state();
    s.mixer.set_listener(AudioListener::volume, AudioListener::pause);
    s.backend->frame(s.mixer, Time::unscaled_delta_time);
}

AudioMixer& Audio::mixer() {
    return state().mixer;
}

void Audio::use_silent() {
    AudioState& s = state();
    s.backend.reset(); // a device stops calling back before the next backend takes over
    s.backend = std::make_unique<SilentBackend>();
}

bool Audio::use_device() {
    AudioState& s = state();
    s.backend.reset();
    if (auto device = SdlAudioBackend::open(s.mixer)) {
        s.backend = std::move(device);
        return true;
    }
    // open() gave nothing and the old backend is already gone. mix_frame and backend_name
    // dereference the backend unchecked, so the slot must not stay empty.
    s.backend = std::make_unique<SilentBackend>();
    return false;
}

bool Audio::available() {
    return detail::ContextSlot<AudioState>::get() != nullptr;
}

const char* Audio::backend_name() {
    return state().backend->name();
}

} // namespace veltrane
