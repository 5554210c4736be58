#include "engine/core/Layers.h"

#include <array>

namespace veltrane {
namespace {

constexpr std::array<std::string_view, layers::count> names = {
    "Default", "TransparentFX", "Ignore Raycast", "",          "Water",   "UI",     "",
    "",        "GunView",       "Player",         "Character", "Vehicle", "Bullet", "Effects",
};

} // namespace

int layer_from_name(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < layers::count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string_view layer_name(int layer) {
    if (layer < 0 || layer >= layers::count) return {};
    return names[layer];
}

} // namespace veltrane
