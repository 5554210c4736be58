/*
 * Opens SDL's default output device and fills its buffers from the mixer, which must outlive the
 * backend because the callback reaches it through a raw pointer.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace veltrane {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(AudioMixer& mixer) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->mixer_ = &mixer;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::line("audio: no audio system, sound is off");
            return nullptr;
        }
        b->owns_subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = b.get();
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked, so the callback can count on float samples.
    b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (b->device_ == 0) {
        Log::line("audio: no audio device, sound is off");
        return nullptr; // the destructor gives the subsystem back
    }
    b->rate_ = have.freq;
    b->channels_ = have.channels;
    // A device opens paused; starting it last means the callback finds rate_ and channels_ set.
    SDL_PauseAudioDevice(b->device_, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The device closes before its subsystem.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // With two channels, 8192 bytes / (4 * 2) gives 1024 frames.
    const int frames = bytes / int(sizeof(float) * size_t(self->channels_));
    self->mixer_->mix(reinterpret_cast<float*>(stream), frames, self->channels_, self->rate_);
}

} // namespace veltrane
