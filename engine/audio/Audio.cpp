#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <memory>

namespace veltrane {
namespace {

struct AudioState {
    AudioMixer mixer;
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    int hook = 0;
};

AudioState& state() {
    static AudioState s;
    if (s.hook == 0) {
        s.hook = Runtime::add_phase_hook(Phase::Input, [] {
            AudioState& st = state();
            st.mixer.set_listener(AudioListener::volume, AudioListener::pause);
            st.backend->frame(st.mixer, Time::unscaled_delta_time);
        });
    }
    return s;
}

} // namespace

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
    s.backend = std::make_unique<SilentBackend>();
    return false;
}

const char* Audio::backend_name() {
    return state().backend->name();
}

} // namespace veltrane
