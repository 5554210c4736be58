#pragma once
// The sound service: one mixer for the process and the backend it plays through. The silent
// backend is the default (headless runs and tests); the window asks for the device. Each frame,
// in the input phase, the listener's volume and pause are applied and the backend is told the
// time (`mix_frame`, run by the engine context's hook).
#include "engine/audio/AudioMixer.h"

namespace veltrane {

class Audio {
public:
    static AudioMixer& mixer();
    static void use_silent();
    // Plays through the system's audio device; false (and silent) when there is none.
    static bool use_device();
    static const char* backend_name();
    // Whether the engine context, which holds the mixer, lives (a scene torn down at process
    // exit may outlive it).
    static bool available();
    static void mix_frame();
};

} // namespace veltrane
