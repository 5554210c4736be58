#pragma once
// The table of named layers. A camera draws the layers of its culling mask. The engine names the
// layers it acts on itself; the game names the rest at start-up (engine/data/SceneSettings.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int count = 32;
} // namespace layers

// -1 for a name that is not in the table.
int layer_from_name(std::string_view name);
// Empty for an unnamed layer number.
std::string_view layer_name(int layer);
// Whether the engine names this layer number itself.
bool is_engine_layer(int layer);

// The game's own layers (number, name), replacing any named before; the engine's stay. The
// caller has checked them: numbers in range, none of the engine's, no name twice.
void set_game_layers(const std::vector<std::pair<int, std::string>>& named);

using LayerMask = uint32_t;
inline constexpr LayerMask all_layers = 0xffffffffu;
inline constexpr LayerMask layer_bit(int layer) {
    return LayerMask(1) << layer;
}

} // namespace veltrane
