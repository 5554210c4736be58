#include "engine/core/Random.h"

#include <random>

namespace veltrane {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(0);
    return g;
}

} // namespace

void Random::seed(uint32_t seed) {
    generator().seed(seed);
}

int Random::range(int min, int max) {
    if (min == max) return min;
    if (min < max) return std::uniform_int_distribution<int>(min, max - 1)(generator());
    return std::uniform_int_distribution<int>(max + 1, min)(generator());
}

float Random::value() {
    // Both ends included.
    return static_cast<float>(static_cast<double>(generator()()) /
                              static_cast<double>(std::mt19937::max()));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace veltrane
