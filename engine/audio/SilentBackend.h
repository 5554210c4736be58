#pragma once
// No device: voices still move on in real time and run out at their clip's end, so a source
// reads as playing exactly as long as it would be heard.
#include "engine/audio/AudioBackend.h"

namespace veltrane {

class SilentBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void frame(AudioMixer& mixer, double unscaled_dt) override { mixer.advance(unscaled_dt); }
};

} // namespace veltrane
