#pragma once
// The look controller of the sniper position: smoothed yaw and pitch from the touch input, the
// scope's sway while zoomed, held breath calming it, the recoil kick, and the per-mission
// horizontal arc.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class Camera;

class FPSController : public Behaviour {
    VELTRANE_COMPONENT(FPSController, Behaviour)
public:
    Vec2 mouseDirection{0, 0}; // this frame's look input
    Ref<Camera> FPSCamera;     // the aiming camera; the first among the children when not set
    Ref<SceneObject> FPSmain;  // receives the rotation; this object when empty
    Ref<Camera> GunView;       // the rifle-view camera
    float sensitivityX = 15, sensitivityY = 15;
    float sensitivityXMult = 1, sensitivityYMult = 1;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f, noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0, rotationY = -20;
    float rotationXtemp = 0, rotationYtemp = -20;
    Quat originalRotation{1, 0, 0, 0}; // the local rotation at start
    float noisedeltaX = 0, noisedeltaY = 0;
    float stunY = 0; // recoil, degrees of pitch
    float breathHolderValtarget = 1, breathHolderVal = 1;
    Vec3 rotationDif{0, 0, 0}, positionDif{0, 0, 0}, lastRotation{0, 0, 0};

    static inline Ref<FPSController> instance;

    static void describe(TypeBuilder<FPSController>& t);

    void start() override;
    void update() override;

    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    // Shows or hides the rifle view.
    void HideGun(bool show);
    // Brings the angle into -360..360 by one turn, then clamps it.
    static float ClampAngle(float angle, float min, float max);
    // The mission's horizontal arc from the loader's lists.
    void camera_values();

    // Sway offsets one frame on: r1 and r2 are the frame's random integers in -10..9.
    void sway(float game_time, int r1, int r2, float time_scale);
    // The look's rotation for the current angles and kick.
    Quat look_rotation() const;
};

} // namespace veltrane
