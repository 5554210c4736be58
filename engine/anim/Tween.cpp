/*
 * Moves a factor between 0 and 1 over time and passes the eased blend of the two end values to
 * apply, which derived tweens override. advance, registered with the animation phase, steps the
 * factor in the current direction and lets the style decide what happens at the ends; sample then
 * stores the factor and applies the value. Playing, direction and remaining delay are shared by
 * play, on_enable and advance.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace veltrane {

VELTRANE_ENUM_NAMES(TweenEase, "Linear", "EaseIn", "EaseOut", "EaseInOut", "Curve")
VELTRANE_ENUM_NAMES(TweenStyle, "Once", "Loop", "PingPong")

void Tween::describe(TypeBuilder<Tween>& t) {
    t.field("from", &Tween::from)
        .field("to", &Tween::to)
        .field("duration", &Tween::duration)
        .field("delay", &Tween::delay)
        .field("ease", &Tween::ease)
        .field("curve", &Tween::curve)
        .field("style", &Tween::style)
        .field("play_on_enable", &Tween::play_on_enable)
        .op("play_forward", &Tween::play_forward)
        .op("play_backward", &Tween::play_backward)
        .op("reset_to_beginning", &Tween::reset_to_beginning);
}

Tween::Tween() {
    detail::AnimationPhase::add(*this,
                                [](Behaviour& b, float dt) { static_cast<Tween&>(b).advance(dt); });
}

Tween::~Tween() {
    detail::AnimationPhase::remove(*this);
}

float Tween::eased(float f) const {
    f = clamp01(f);
    switch (ease) {
    case TweenEase::Linear:
        return f;
    case TweenEase::EaseIn:
        return f * f;
    case TweenEase::EaseOut:
        return 1 - (1 - f) * (1 - f);
    case TweenEase::EaseInOut:
        return f * f * (3 - 2 * f);
    case TweenEase::Curve:
        return curve.keys.empty() ? f : curve.evaluate(f);
    }
    return f;
}

void Tween::sample(float f) {
    factor_ = clamp01(f);
    apply(from + (to - from) * eased(factor_));
}

void Tween::on_enable() {
    if (starting_ || !play_on_enable) return;
    direction_ = 1;
    playing_ = true;
    delay_left_ = delay;
    sample(0);
}

void Tween::play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    // Restarts from the other end only if already arrived; played backward at 0.4, it turns round
    // there.
    if (forward ? factor_ >= 1 : factor_ <= 0) factor_ = forward ? 0.0f : 1.0f;
    playing_ = true;
    delay_left_ = delay;
    // Enabling can run on_enable, which would otherwise reset the factor to 0 and the direction to
    // forward.
    starting_ = true;
    set_enabled(true);
    starting_ = false;
    sample(factor_);
}

void Tween::reset_to_beginning() {
    playing_ = false;
    direction_ = 1;
    sample(0);
}

void Tween::advance(float dt) {
    if (!playing_) return;
    if (delay_left_ > 0) {
        delay_left_ -= dt;
        if (delay_left_ > 0) return;
        // Time beyond the delay still counts: with 0.01 left and a step of 0.03, the tween moves
        // by 0.02.
        dt = -delay_left_;
        delay_left_ = 0;
    }
    float f = factor_ + (duration > 0 ? direction_ * dt / duration : direction_);
    bool arrived = false;
    switch (style) {
    case TweenStyle::Once:
        // Frame times summed in floating point land a hair short of the end.
        arrived = direction_ > 0 ? f >= 1 - 1e-5f : f <= 1e-5f;
        f = arrived ? (direction_ > 0 ? 1.0f : 0.0f) : clamp01(f);
        break;
    case TweenStyle::Loop:
        // Wrapping would turn an end value of 1 into 0, so a tween without duration is set to its
        // end directly.
        if (duration <= 0)
            f = direction_ > 0 ? 1.0f : 0.0f;
        else
            f -= std::floor(f);
        break;
    case TweenStyle::PingPong:
        // Bounce off each end, keeping the overshoot.
        while (f > 1 || f < 0) {
            // 1.25 becomes 0.75 and the direction flips.
            if (f > 1)
                f = 2 - f;
            else
                f = -f;
            direction_ = -direction_;
            if (duration <= 0) break;
        }
        f = clamp01(f);
        break;
    }
    // The end value is applied before the component switches itself off; play switches it on
    // again.
    sample(f);
    if (arrived) {
        playing_ = false;
        set_enabled(false);
    }
}

VELTRANE_REGISTER(Tween)

} // namespace veltrane
