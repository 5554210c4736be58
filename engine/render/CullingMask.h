#pragma once
// The set of layers a camera draws. In data: "Everything", "Nothing", a list of layer names
// (["Default", "GunView"]) or the bits as a number.
#include "engine/core/Layers.h"

namespace veltrane {

struct CullingMask {
    LayerMask bits = all_layers;
    bool contains(int layer) const {
        return layer >= 0 && layer < layers::count && (bits & layer_bit(layer)) != 0;
    }
    friend bool operator==(const CullingMask&, const CullingMask&) = default;
};

} // namespace veltrane
