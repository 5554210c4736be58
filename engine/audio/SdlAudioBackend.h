#pragma once
// Sound out through the system's audio device; the device's thread mixes the voices.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>

namespace veltrane {

class SdlAudioBackend : public AudioBackend {
public:
    // Null (with a log line) when there is no audio device to open.
    static std::unique_ptr<SdlAudioBackend> open(AudioMixer& mixer);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    void frame(AudioMixer&, double) override {}
    int device_rate() const { return rate_; }

private:
    SdlAudioBackend() = default;
    static void callback(void* user, uint8_t* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    bool owns_subsystem_ = false;
};

} // namespace veltrane
