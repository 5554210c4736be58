#pragma once
// Turning the look controller so that the aiming camera's centre ray passes through a point,
// as far as the mission's look limits let it: the scenario command `aim` and the content check
// both aim this way.
#include "engine/math/Math.h"

#include <string>

namespace veltrane {

class Camera;
class FPSController;

struct LookAim {
    enum class Result { Aimed, NoCamera, CameraInside, OutOfLimits };
    Result result = Result::Aimed;
    // For OutOfLimits, the angles that fall outside: "yaw 95.00 in -70.00..70.00" (and/or
    // "pitch -75.00 in -60.00..60.00").
    std::string where;

    // The look's aiming camera: its FPSCamera, else the first camera under it.
    static Camera* camera_of(FPSController& look);
    // Turns `look` at `goal` (world space). Only when the result is Aimed are the angles kept
    // in the look's limits; otherwise the look is left turned as far as the solve went.
    static LookAim at(FPSController& look, Vec3 goal);
};

} // namespace veltrane
