/*
 * Turns look input into the rotation of the sniper's view. On each frame the input and the sway
 * move a target angle, the shown angle eases after it, and both are held within the limits before
 * look_rotation() builds the result. Recoil and breath are separate values that fade on their own,
 * so other scripts only have to set them: Gun sets stunY and Noise, and the touch controller sets
 * mouseDirection and breathHolderValtarget.
 */
#include "game/weapon/FPSController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/missions/mission_briefing_script.h"

#include <cmath>

namespace veltrane {

void FPSController::describe(TypeBuilder<FPSController>& t) {
    using F = FPSController;
    t.field("mouseDirection", &F::mouseDirection)
        .field("FPSCamera", &F::FPSCamera)
        .field("FPSmain", &F::FPSmain)
        .field("GunView", &F::GunView)
        .field("sensitivityX", &F::sensitivityX)
        .field("sensitivityY", &F::sensitivityY)
        .field("sensitivityXMult", &F::sensitivityXMult)
        .field("sensitivityYMult", &F::sensitivityYMult)
        .field("minimumX", &F::minimumX)
        .field("maximumX", &F::maximumX)
        .field("minimumY", &F::minimumY)
        .field("maximumY", &F::maximumY)
        .field("delayMouse", &F::delayMouse)
        .field("noiseX", &F::noiseX)
        .field("noiseY", &F::noiseY)
        .field("Noise", &F::Noise)
        .field("rotationX", &F::rotationX)
        .field("rotationY", &F::rotationY)
        .field("rotationXtemp", &F::rotationXtemp)
        .field("rotationYtemp", &F::rotationYtemp)
        .field("noisedeltaX", &F::noisedeltaX)
        .field("noisedeltaY", &F::noisedeltaY)
        .field("stunY", &F::stunY)
        .field("breathHolderValtarget", &F::breathHolderValtarget)
        .field("breathHolderVal", &F::breathHolderVal)
        .field("rotationDif", &F::rotationDif)
        .field("positionDif", &F::positionDif)
        .field("lastRotation", &F::lastRotation);
    t.op("Holdbreath", &F::Holdbreath)
        .op("Stun", &F::Stun)
        .op("HideGun", &F::HideGun)
        .op("camera_values", &F::camera_values);
}

void FPSController::start() {
    instance = ref(this);
    if (!FPSCamera) FPSCamera = ref(object().get_component_in_children<Camera>(true));
    // The look turns the rig, not the physics.
    if (auto* body = get_component<Rigidbody>()) body->freeze_rotation = true;
    originalRotation = transform().local_rotation();
    // Delayed so that the mission loader can be in place; until then the default limits apply.
    invoke("camera_values", 0.3f);
}

float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return angle < min ? min : (angle > max ? max : angle);
}

void FPSController::sway(float t, int r1, int r2, float time_scale) {
    // Without noise the offsets drop to zero at once, so no leftover drift keeps turning the view.
    if (!Noise) {
        noisedeltaX = noisedeltaY = 0;
        return;
    }
    // Closes a hundredth of the gap to a random target: from 0, with cos(t) = 1, r1 = 5 and noiseX
    // = 0.1, the target is 0.1 and the offset becomes 0.001.
    noisedeltaX +=
        ((std::cos(t) * static_cast<float>(r1) / 5 * noiseX) - noisedeltaX) / 100 * time_scale;
    noisedeltaY +=
        ((std::sin(t) * static_cast<float>(r2) / 5 * noiseY) - noisedeltaY) / 100 * time_scale;
}

Quat FPSController::look_rotation() const {
    // The pitch turns about the left axis with positive looking up, which is minus our X.
    return originalRotation * quat_angle_axis(rotationX, vec3_up) *
           quat_angle_axis(-(rotationY + stunY), vec3_right);
}

void FPSController::update() {
    const float scale = Time::time_scale;
    // Loses a twentieth per frame, whatever the time scale: a kick of 10 becomes 9.5, then 9.025.
    stunY += (0 - stunY) / 20;
    // Fresh draws only while swaying, so the still view leaves the generator alone.
    const int r1 = Noise ? Random::range(-10, 10) : 0;
    const int r2 = Noise ? Random::range(-10, 10) : 0;
    sway(static_cast<float>(Time::time), r1, r2, scale);
    rotationXtemp +=
        mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp +=
        mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // With a delayMouse of 3 at normal speed, a gap of 9 shrinks to 6, then 4; slow motion makes
    // the view follow more slowly.
    rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * scale;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The target is clamped as well, or a drag past the limit would pile up there and have to be
    // undone before the view turned back.
    rotationXtemp = ClampAngle(rotationXtemp, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
    SceneObject* turned = FPSmain ? FPSmain.get() : &object();
    turned->transform().set_local_rotation(look_rotation());
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
    if (FPSCamera) {
        const Transform& camera = FPSCamera->transform();
        const Vec3 angles = camera.euler_angles();
        rotationDif = angles - lastRotation;
        positionDif = camera.local_position() - positionDif;
        lastRotation = angles;
    }
}

void FPSController::HideGun(bool show) {
    if (GunView) GunView->set_enabled(show);
}

void FPSController::camera_values() {
    auto loader = mission_briefing_script::instance;
    float lo = 0, hi = 0;
    // With no loader or no limits for the mission, the arc stays as it was.
    if (loader && loader->look_limits(lo, hi)) {
        minimumX = lo;
        maximumX = hi;
    }
}

VELTRANE_REGISTER(FPSController)

} // namespace veltrane
