#pragma once
// The car's passengers get out once the car is shot: the component starts switched off and the
// shot at "Real Car" switches it on. The wheels stop, the briefing's target line gives way to the
// level's own, and 1.5 s later the door opens and the first passenger steps out; 3 s later the
// second follows, and 3 s after that both stand clear.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level17 : public Behaviour {
    VELTRANE_COMPONENT(Level17, Behaviour)
public:
    Ref<SceneObject> Smoke, Tyre, Target1, Target2, Target1_2, Target2_2, Door, Path, RedImage;

    static constexpr float door_delay = 1.5f;
    static constexpr float step_delay = 3;

    static void describe(TypeBuilder<Level17>& t);

    void start() override;
    void open_door();
    void first_out();
    void second_out();
};

} // namespace veltrane
