/*
 * Adjusts the camera on this object once for the current mission and switches the bullet's sound
 * on later through a timed call. Despite the class name, the listed values go to the far clip
 * plane and the field of view is left alone.
 */
#include "game/weapon/SettingFOVforBulletCam.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void SettingFOVforBulletCam::describe(TypeBuilder<SettingFOVforBulletCam>& t) {
    t.field("Bullet", &SettingFOVforBulletCam::Bullet)
        .field("FOVForLevels", &SettingFOVforBulletCam::FOVForLevels)
        .op("bullet_sound_on", &SettingFOVforBulletCam::bullet_sound_on);
}

void SettingFOVforBulletCam::start() {
    // Without an entry for this level the camera keeps its own distance.
    if (const float* far = mission::at(FOVForLevels, mission::campaign_level()))
        if (auto* camera = get_component<Camera>()) camera->far_clip_plane = *far;
    invoke("bullet_sound_on", 0.5f);
}

void SettingFOVforBulletCam::bullet_sound_on() {
    if (Bullet)
        if (auto* sound = Bullet->get_component<AudioSource>()) sound->set_enabled(true);
}

VELTRANE_REGISTER(SettingFOVforBulletCam)

} // namespace veltrane
