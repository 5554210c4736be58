/*
 * Runs the clock shared by the effects: play and stop both reset it to zero, update advances it by
 * the frame's time while playing, and enabling or disabling the component drives the two.
 */
#include "engine/render/Effect.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace veltrane {

void Effect::describe(TypeBuilder<Effect>& t) {
    t.field("duration", &Effect::duration)
        .field("size", &Effect::size)
        .field("color", &Effect::color)
        .field("loop", &Effect::loop)
        .field("play_on_awake", &Effect::play_on_awake)
        .op("Play", &Effect::play)
        .op("Stop", &Effect::stop);
}

VELTRANE_REGISTER(Effect)

void Effect::play() {
    playing_ = true;
    elapsed_ = 0;
}

void Effect::stop() {
    playing_ = false;
    elapsed_ = 0;
}

float Effect::progress() const {
    return duration > 0 ? clamp01(elapsed_ / duration) : 0.0f;
}

void Effect::on_enable() {
    if (play_on_awake) play();
}

void Effect::on_disable() {
    stop();
}

void Effect::update() {
    if (!playing_) return;
    elapsed_ += Time::delta_time;
    if (duration > 0 && elapsed_ >= duration) {
        // Keeping the remainder holds a loop in time: with a duration of 1, an elapsed 1.05
        // carries on from 0.05.
        if (loop)
            elapsed_ = std::fmod(elapsed_, duration);
        else
            stop();
    }
}

} // namespace veltrane
