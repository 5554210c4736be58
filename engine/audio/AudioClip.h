#pragma once
// A sound as mono float samples at 44.1 kHz, in [-1, 1]. Clips of the library live for the whole
// process, so a pointer to one stays valid.
#include <string>
#include <vector>

namespace veltrane {

struct AudioClip {
    static constexpr int sample_rate = 44100;

    std::string name;
    std::vector<float> samples;
    bool loops = false; // made to repeat without a click at the seam

    size_t frames() const { return samples.size(); }
    double length() const { return double(samples.size()) / sample_rate; }
};

} // namespace veltrane
