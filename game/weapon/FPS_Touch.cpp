/*
 * Gathers frames and real seconds side by side and turns them into a rate whenever half a second
 * is full.
 */
#include "game/weapon/FPS_Touch.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace veltrane {

void FPS_Touch::describe(TypeBuilder<FPS_Touch>& t) {
    t.field("fps_text", &FPS_Touch::fps_text);
}

void FPS_Touch::update() {
    if (!fps_text) return;
    // Fingers lifted this frame are still listed; they no longer touch.
    int touching = 0;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++touching;
    if (touching >= 3) fps_text->set_enabled(!fps_text->enabled());
    // Unscaled time, so slow motion does not inflate the rate.
    seconds_ += Time::unscaled_delta_time;
    ++frames_;
    if (seconds_ < 0.5f) return;
    // 30 frames in 0.5 s read 60 FPS. While hidden, the window is still reset, so no stale count
    // is shown later.
    if (fps_text->enabled())
        fps_text->text = std::to_string(static_cast<int>(std::lround(frames_ / seconds_))) + " FPS";
    seconds_ = 0;
    frames_ = 0;
}

VELTRANE_REGISTER(FPS_Touch)

} // namespace veltrane
