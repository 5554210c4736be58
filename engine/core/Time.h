#pragma once
// Game and real time of the current frame. Written by the runtime at the start of each frame.

namespace veltrane {

class Time {
public:
    static inline double time = 0;          // game (scaled) time since the process started
    static inline double unscaled_time = 0; // real time since the process started
    static inline float delta_time = 0;     // scaled duration of this frame
    static inline float unscaled_delta_time = 0;
    static inline float fixed_delta_time = 0.02f;
    static inline float time_scale = 1;
    static inline long frame_count = 0;
    static inline bool in_fixed_step = false; // delta_time reads fixed_delta_time there

    static void reset() {
        time = unscaled_time = 0;
        delta_time = unscaled_delta_time = 0;
        fixed_delta_time = 0.02f;
        time_scale = 1;
        frame_count = 0;
        in_fixed_step = false;
    }
};

} // namespace veltrane
