#pragma once
// What one round of the rifle met: the object of the collider the ray hit, whether that
// collider is a head (a box collider on a character), and where. The ray cast fills it; the
// shot resolution reads nothing else.
#include "engine/math/Math.h"

namespace veltrane {

class SceneObject;

struct ShotHit {
    SceneObject* object = nullptr; // valid for the call that resolves the round
    bool box_collider = false;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0}; // of the struck surface
};

} // namespace veltrane
