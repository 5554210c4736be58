#include "engine/core/Layers.h"

#include "engine/core/Contract.h"

#include <array>

namespace veltrane {
namespace {

constexpr std::array<std::string_view, layers::count> engine_names = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};

std::array<std::string, layers::count>& names() {
    static std::array<std::string, layers::count> table = [] {
        std::array<std::string, layers::count> t;
        for (int i = 0; i < layers::count; ++i)
            t[i] = std::string(engine_names[i]);
        return t;
    }();
    return table;
}

} // namespace

int layer_from_name(std::string_view name) {
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < layers::count; ++i)
        if (table[i] == name) return i;
    return -1;
}

std::string_view layer_name(int layer) {
    if (layer < 0 || layer >= layers::count) return {};
    return names()[layer];
}

bool is_engine_layer(int layer) {
    return layer >= 0 && layer < layers::count && !engine_names[layer].empty();
}

void set_game_layers(const std::vector<std::pair<int, std::string>>& named) {
    auto& table = names();
    for (int i = 0; i < layers::count; ++i)
        table[i] = std::string(engine_names[i]);
    for (const auto& [layer, name] : named) {
        VELTRANE_EXPECTS(layer >= 0 && layer < layers::count && !is_engine_layer(layer),
                         "a game layer has a free number");
        table[layer] = name;
    }
}

} // namespace veltrane
