#pragma once
// The game's sounds, synthesized once at first use (there are no sound files): short noise
// bursts, envelopes and simple oscillators. Names are fixed; see names().
#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace veltrane {

class ClipLibrary {
public:
    // Null for a name the library does not hold. The clip lives as long as the process.
    static const AudioClip* find(std::string_view name);
    static const std::vector<std::string>& names();
    // The intended length of a clip in seconds (0 for an unknown name).
    static double designed_length(std::string_view name);
};

} // namespace veltrane
