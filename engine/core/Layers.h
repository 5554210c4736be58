#pragma once
// The fixed table of named layers. A camera draws the layers of its culling mask.
#include <cstdint>
#include <string_view>

namespace veltrane {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int GunView = 8;
inline constexpr int Player = 9;
inline constexpr int Character = 10;
inline constexpr int Vehicle = 11;
inline constexpr int Bullet = 12;
inline constexpr int Effects = 13;
inline constexpr int count = 32;
} // namespace layers

// -1 for a name that is not in the table.
int layer_from_name(std::string_view name);
// Empty for an unnamed layer number.
std::string_view layer_name(int layer);

using LayerMask = uint32_t;
inline constexpr LayerMask all_layers = 0xffffffffu;
inline constexpr LayerMask layer_bit(int layer) {
    return LayerMask(1) << layer;
}

} // namespace veltrane
