#pragma once
// The courtyard opening: an opening camera holds the scene while the player is hidden; 5 s in
// the second runner bolts and the first is readied at speed 4, 3 s later the player is shown
// and the opening camera put away. A bullet through the volume starts both runners at once at
// speed 3.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class bullet_trigger_level3 : public Behaviour {
    VELTRANE_COMPONENT(bullet_trigger_level3, Behaviour)
public:
    Ref<SceneObject> anim1, anim2, canvas_1, player, cam;

    static constexpr float first_runner_time = 5;
    static constexpr float opening_end_time = 3; // after the first runner
    static constexpr float readied_speed = 4;
    static constexpr float bullet_speed = 3;

    static void describe(TypeBuilder<bullet_trigger_level3>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine opening();
};

} // namespace veltrane
