#include "game/weapon/SettingFOVforBulletCam.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SettingFOVforBulletCam::describe(TypeBuilder<SettingFOVforBulletCam>& t) {
    t.field("Bullet", &SettingFOVforBulletCam::Bullet).field("FOVForLevels", &SettingFOVforBulletCam::FOVForLevels);
}

VELTRANE_REGISTER(SettingFOVforBulletCam)

} // namespace veltrane
