#pragma once
// An alternative follow camera for the bullet: it stands at an offset from the bullet (found
// by the tag `Bullet`) and looks at it; MyFun1, repeated, moves the offset while the bullet
// flies.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class bullet_follow_camera : public Behaviour {
    VELTRANE_COMPONENT(bullet_follow_camera, Behaviour)
public:
    Ref<SceneObject> bullet;
    float xVal = 0, yVal = 0, zVal = 0;
    float smoothSpeed = 1; // not used
    float off = 1.5f;      // not used

    static void describe(TypeBuilder<bullet_follow_camera>& t);

    void start() override;
    void late_update() override;
    void MyFun1();

private:
    float dummy1 = 0, dummy2 = 0, dummy3 = 0; // working copies of the offset
};

} // namespace veltrane
