#pragma once
// Shows or hides a frame-rate read-out on each frame in which three or more fingers touch; while
// shown, the read-out gives the frames per second, averaged over the last half second.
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

private:
    float seconds_ = 0;
    int frames_ = 0;
};

} // namespace veltrane
