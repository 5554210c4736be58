#pragma once
// The briefing camera: starts at the level copy's first mark and glides behind (or in front of)
// the second one, turning to keep it in view.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

class briefing_cam_work : public Behaviour {
    VELTRANE_COMPONENT(briefing_cam_work, Behaviour)
public:
    Ref<SceneObject> target;
    float distance = 3;
    float height = 3;
    float damping = 5;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10;
    bool main_cam = false; // true: no start-up placement
    Ref<AudioSource> cam_move_sound;

    static void describe(TypeBuilder<briefing_cam_work>& t);

    void start() override;
    void late_update() override;
};

} // namespace veltrane
