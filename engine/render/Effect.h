#pragma once
// Base of the visual effects the window draws (muzzle flash, blood, fire, explosion, smoke,
// wind streaks). An effect plays for `duration` seconds of game time, or until stopped when it
// loops or has no duration; `play_on_awake` plays it each time it becomes enabled.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

class Effect : public Behaviour {
    VELTRANE_COMPONENT(Effect, Behaviour)
public:
    float duration = 1; // seconds; 0 plays until stopped
    float size = 1;     // metres across
    Color color;
    bool loop = false;
    bool play_on_awake = true;

    static void describe(TypeBuilder<Effect>& t);

    void play(); // from the start
    void stop();
    bool is_playing() const { return playing_; }
    float elapsed() const { return elapsed_; }
    // 0..1 through the duration (0 for an effect without one).
    float progress() const;

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
};

} // namespace veltrane
