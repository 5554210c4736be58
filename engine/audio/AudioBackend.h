#pragma once
// Where the mixed sound goes. A backend is told once per frame, on the main thread, how much
// real time passed; a device backend mixes on its own thread instead.
#include "engine/audio/AudioMixer.h"

namespace veltrane {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void frame(AudioMixer& mixer, double unscaled_dt) = 0;
};

} // namespace veltrane
