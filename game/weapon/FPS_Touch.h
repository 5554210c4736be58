#pragma once
// Toggles a frame-rate read-out whenever three or more fingers touch; with touch input and
// texts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Text;

class FPS_Touch : public Behaviour {
    VELTRANE_COMPONENT(FPS_Touch, Behaviour)
public:
    Ref<Text> fps_text; // reflected with texts

    static void describe(TypeBuilder<FPS_Touch>& t);
};

} // namespace veltrane
