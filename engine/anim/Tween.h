#pragma once
// Tweens move, turn or scale their object between two local poses (`from` at 0, `to` at 1)
// over `duration` seconds of game time, shaped by an ease curve.
//
// With `play_on_enable`, every switch-on plays forward from the beginning. play_forward() and
// play_backward() play toward the end or the start from where the tween stands (from the other
// end when it is already there) and switch it on. A "Once" tween switches itself off when it
// arrives, so switching it on again plays it again; "Loop" starts over and "PingPong" turns
// round at each end. Switched off midway, a tween freezes.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut, Curve };
enum class TweenStyle { Once, Loop, PingPong };

class Tween : public Behaviour {
    VELTRANE_COMPONENT(Tween, Behaviour)
public:
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    float duration = 1;
    float delay = 0; // seconds before each play moves
    TweenEase ease = TweenEase::Linear;
    Curve curve; // for TweenEase::Curve: eased value by time, both 0..1
    TweenStyle style = TweenStyle::Once;
    bool play_on_enable = true;

    static void describe(TypeBuilder<Tween>& t);

    Tween();
    ~Tween() override;

    void play_forward() { play(true); }
    void play_backward() { play(false); }
    void play(bool forward);
    // Back to the start (factor 0) and posed there, not playing.
    void reset_to_beginning();
    // Poses the object at a factor (0 = from, 1 = to) without playing.
    void sample(float factor);

    float factor() const { return factor_; }
    bool is_playing() const { return playing_; }
    bool is_forward() const { return direction_ > 0; }
    float eased(float factor) const;

    void advance(float dt);

    void on_enable() override;

protected:
    virtual void apply(Vec3 value) = 0;

private:
    float factor_ = 0;
    float direction_ = 1;
    float delay_left_ = 0;
    bool playing_ = false;
    bool starting_ = false; // inside play(): the switch-on must not start over
};

} // namespace veltrane
