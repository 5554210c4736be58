#pragma once
// Shows or hides a frame-rate read-out on each frame in which three or more fingers touch.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Text;

class FPS_Touch : public Behaviour {
    VELTRANE_COMPONENT(FPS_Touch, Behaviour)
public:
    Ref<Text> fps_text; // the read-out

    static void describe(TypeBuilder<FPS_Touch>& t);

    void update() override;
};

} // namespace veltrane
