#pragma once
// The ears of the scene. Its volume and pause are process-wide: they apply to every source and
// survive scene loads. Pausing holds every source where it is; un-pausing resumes them there.
#include "engine/core/Behaviour.h"

namespace veltrane {

class AudioListener : public Behaviour {
    VELTRANE_COMPONENT(AudioListener, Behaviour)
public:
    static inline float volume = 1; // 0..1, applied at the start of the next frame
    static inline bool pause = false;

    static void describe(TypeBuilder<AudioListener>& t);
};

} // namespace veltrane
