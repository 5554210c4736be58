#pragma once
// On a bullet camera: the far clipping distance of the campaign mission, and the bullet's sound
// half a second in.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class SettingFOVforBulletCam : public Behaviour {
    VELTRANE_COMPONENT(SettingFOVforBulletCam, Behaviour)
public:
    Ref<SceneObject> Bullet;
    std::vector<float> FOVForLevels; // by campaign index

    static void describe(TypeBuilder<SettingFOVforBulletCam>& t);

    void start() override;
    void bullet_sound_on();
};

} // namespace veltrane
