/*
 * Aims by trial and correction: the controller's angles are applied to the turning transform, the
 * camera's actual ray is compared with the direction to the goal, and the difference is added to
 * the angles. The controller holds the working state, so its angles change during the solve. Once
 * the loop ends, the angles are fitted to the limits and stored with their temp copies, or
 * reported as out of range.
 */
#include "app/headless/LookAim.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/weapon/FPSController.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace veltrane {

namespace {

// The equivalent of `angle` (adding or removing whole turns) nearest to `near` that lies in
// [min, max]; none when no turn of it does.
std::optional<float> within_limits(float angle, float near, float min, float max) {
    // Tries five turns and keeps the closest fit. With an angle of 350 and limits -70..70, only
    // -10 fits.
    std::optional<float> best;
    for (int turns = -2; turns <= 2; ++turns) {
        const float a = angle + 360.0f * turns;
        // The 0.001 slack keeps rounding from refusing an angle on a limit; the result is not
        // clamped.
        if (a < min - 0.001f || a > max + 0.001f) continue;
        if (!best || std::abs(a - near) < std::abs(*best - near)) best = a;
    }
    return best;
}

} // namespace

Camera* LookAim::camera_of(FPSController& look) {
    return look.FPSCamera ? look.FPSCamera.get()
                          : look.object().get_component_in_children<Camera>(true);
}

LookAim LookAim::at(FPSController& look, Vec3 goal) {
    Camera* camera = camera_of(look);
    if (!camera) return {Result::NoCamera, {}};
    Transform& turned = look.FPSmain ? look.FPSmain->transform() : look.transform();
    // The camera may sit off the turning point or turned against it, so the angles are
    // corrected from where its centre ray really points until they settle.
    float yaw = look.rotationX, pitch = look.rotationY + look.stunY;
    // `pitch` includes stunY and rotationY does not: rotationY 10 with stunY 5 starts at 15 and is
    // stored less 5.
    for (int step = 0; step < 8; ++step) {
        const Transform& eye = camera->transform();
        const Vec3 to = goal - eye.position();
        if (glm::length(to) < 1e-4f) return {Result::CameraInside, {}};
        const Vec3 want = turned.inverse_transform_direction(glm::normalize(to));
        const Vec3 have = turned.inverse_transform_direction(eye.forward());
        auto yaw_of = [](Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); };
        auto pitch_of = [](Vec3 d) { return glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))); };
        float dyaw = yaw_of(want) - yaw_of(have);
        // Takes the short way round: a difference of 340 becomes -20.
        dyaw -= 360.0f * std::round(dyaw / 360.0f);
        yaw += dyaw;
        pitch += pitch_of(want) - pitch_of(have);
        look.rotationX = yaw;
        look.rotationY = pitch - look.stunY;
        // Applied before the next pass, which measures the camera again under the new rotation.
        turned.set_local_rotation(look.look_rotation());
    }
    // rotationX already equals `yaw` here, so a yaw inside the limits is kept without adding
    // turns.
    const auto x = within_limits(yaw, look.rotationX, look.minimumX, look.maximumX);
    const auto y =
        within_limits(pitch - look.stunY, pitch - look.stunY, look.minimumY, look.maximumY);
    if (!x || !y) {
        char yaw_words[80] = "", pitch_words[80] = "";
        if (!x)
            std::snprintf(yaw_words, sizeof yaw_words, "yaw %.2f in %.2f..%.2f", yaw, look.minimumX,
                          look.maximumX);
        if (!y)
            std::snprintf(pitch_words, sizeof pitch_words, "pitch %.2f in %.2f..%.2f",
                          pitch - look.stunY, look.minimumY, look.maximumY);
        return {Result::OutOfLimits, std::string(yaw_words) + (!x && !y ? ", " : "") + pitch_words};
    }
    look.rotationX = look.rotationXtemp = *x;
    look.rotationY = look.rotationYtemp = *y;
    turned.set_local_rotation(look.look_rotation());
    return {};
}

} // namespace veltrane
