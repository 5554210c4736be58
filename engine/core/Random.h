#pragma once
// The game's one random generator; the headless runner seeds it with 0 so runs repeat exactly.
#include <cstdint>

namespace veltrane {

class Random {
public:
    static void seed(uint32_t seed);
    // An integer in [min, max); an empty range gives min, reversed bounds give one in (max, min].
    static int range(int min, int max);
    // A float in [min, max].
    static float range(float min, float max);
    // A float in [0, 1].
    static float value();
};

} // namespace veltrane
