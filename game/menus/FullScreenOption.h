#pragma once
// F5 switches between full screen at the display's own resolution and a 1280 × 720 window. The
// window carries the request out between frames.
#include "engine/core/Behaviour.h"

namespace veltrane {

class FullScreenOption : public Behaviour {
    VELTRANE_COMPONENT(FullScreenOption, Behaviour)
public:
    static constexpr int window_width = 1280, window_height = 720;

    static void describe(TypeBuilder<FullScreenOption>& t);

    void update() override;
};

} // namespace veltrane
