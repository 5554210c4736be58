#pragma once
// The one-minute countdown on the controls' timer: from a second in, one second off `time` per
// second while targets are left and `TimeFlag` is set (the editor sets it); the display reads
// minutes and seconds. At 0 the mission is lost with "you are dead meat.".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace veltrane {

class Level36Work : public Behaviour {
    VELTRANE_COMPONENT(Level36Work, Behaviour)
public:
    bool flag = true; // not used
    Ref<SceneObject> Timer;
    std::int32_t time = 60; // seconds
    std::int32_t minutes = 0, seconds = 0;
    Ref<SceneObject> timeText; // not used
    bool TimeFlag = false;

    static void describe(TypeBuilder<Level36Work>& t);

    // "1:0" for 60 s, "1:05" for 65 s, "0:59" for 59 s.
    static std::string display(std::int32_t minutes, std::int32_t seconds);

    void awake() override;
    void update() override;
    void Countdown();
};

} // namespace veltrane
