#pragma once
// A half-line in world space; `direction` has unit length.
#include "engine/math/Math.h"

namespace veltrane {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

} // namespace veltrane
