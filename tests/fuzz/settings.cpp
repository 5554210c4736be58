// The player's settings.json.
#include "app/session/DesktopSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    desktop::DesktopSettings s;
    std::string problem;
    // Accepted settings must have a window from 320 × 240 to 7680 × 4320 and finite sensitivities.
    // Infinity and NaN need isfinite, since NaN fails every range comparison. A refusal must state
    // its problem.
    if (desktop::DesktopSettings::parse(fuzz::as_text(data, size), s, problem)) {
        // Whatever was read is usable as it stands.
        if (s.window_width < 320 || s.window_width > 7680 || s.window_height < 240 ||
            s.window_height > 4320 || !std::isfinite(s.look_sensitivity) ||
            !std::isfinite(s.zoomed_sensitivity))
            __builtin_trap();
    } else if (problem.empty()) {
        __builtin_trap();
    }
    return 0;
}
