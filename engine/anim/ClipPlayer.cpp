/*
 * Plays one clip at a time by stepping a clock and writing the sampled tracks to their target
 * objects. play resolves the clip and its targets and poses the first moment at once; from then on
 * advance, registered with the animation phase, moves the clock and poses again. playing_ is set
 * only while time runs, whereas last_ stays after a stop, so the name, the time and the pose still
 * have a clip to refer to.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationClipFieldOps.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace veltrane {

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
    t.field("clips", &ClipPlayer::clips)
        .field("clip", &ClipPlayer::clip)
        .field("play_automatically", &ClipPlayer::play_automatically)
        .field("speed", &ClipPlayer::speed)
        .op("play", &ClipPlayer::play_op)
        .op("stop", &ClipPlayer::stop_op);
}

ClipPlayer::ClipPlayer() {
    detail::AnimationPhase::add(
        *this, [](Behaviour& b, float dt) { static_cast<ClipPlayer&>(b).advance(dt); });
}

ClipPlayer::~ClipPlayer() {
    detail::AnimationPhase::remove(*this);
}

void ClipPlayer::start() {
    if (play_automatically && !clip.empty() && !play(clip))
        Log::line("ClipPlayer " + object().name + ": no clip \"" + clip + "\"");
}

std::shared_ptr<const AnimationClip> ClipPlayer::find(std::string_view clip_name) const {
    // An inline clip wins over a file of the same name, and is copied so that later changes to
    // clips leave the one playing alone.
    for (const AnimationClip& c : clips)
        if (c.name == clip_name) return std::make_shared<AnimationClip>(c);
    std::string error;
    return AnimationClip::load(clip_name, error);
}

bool ClipPlayer::play(std::string_view clip_name) {
    return play(clip_name, speed);
}

bool ClipPlayer::play(std::string_view clip_name, float at_speed) {
    if (!std::isfinite(at_speed)) return false;
    auto c = find(clip_name);
    if (!c) return false;
    playing_ = c;
    last_ = c;
    play_speed_ = at_speed;
    // Backwards starts at the end: a 2 second clip at speed -1 counts from 2 down to 0.
    elapsed_ = at_speed < 0 ? c->length : 0;
    // Rebuilt in track order, as pose pairs targets and tracks by index; it must be filled before
    // pose is called.
    targets_.clear();
    for (const ClipTrack& t : c->tracks)
        targets_.emplace_back(t.path.empty() ? &object() : object().find_path(t.path));
    pose(c->clip_time(elapsed_));
    return true;
}

void ClipPlayer::stop() {
    playing_ = nullptr;
}

const std::string& ClipPlayer::current_clip() const {
    static const std::string none;
    return last_ ? last_->name : none;
}

float ClipPlayer::clip_time() const {
    return last_ ? last_->clip_time(elapsed_) : 0;
}

void ClipPlayer::pose(float t) {
    // Held here: a shown track may switch this very object off.
    const std::shared_ptr<const AnimationClip> c = last_;
    for (size_t i = 0; i < c->tracks.size() && i < targets_.size(); ++i) {
        SceneObject* o = targets_[i].get();
        if (!o) continue;
        const ClipTrack& track = c->tracks[i];
        Transform& tr = o->transform();
        if (!track.position.empty())
            tr.set_local_position(AnimationClip::sample(track.position, t));
        if (!track.rotation.empty())
            tr.set_local_euler_angles(AnimationClip::sample(track.rotation, t));
        if (!track.scale.empty()) tr.set_local_scale(AnimationClip::sample(track.scale, t));
        if (!track.shown.empty()) {
            const bool shown = AnimationClip::sample(track.shown, t);
            if (o->active_self() != shown) o->set_active(shown);
        }
    }
}

void ClipPlayer::advance(float dt) {
    if (!playing_) return;
    const std::shared_ptr<const AnimationClip> c = playing_;
    elapsed_ += static_cast<double>(dt) * play_speed_;
    // With a little slack: frame times summed in floating point land a hair short of the end.
    const bool done = c->wrap == ClipWrap::Once &&
                      (play_speed_ >= 0 ? elapsed_ >= c->length - 1e-5 : elapsed_ <= 1e-5);
    // Set to the exact end, so that the final pose is not a hair short of it.
    if (done) elapsed_ = play_speed_ >= 0 ? c->length : 0;
    pose(c->clip_time(elapsed_));
    // Posing can switch objects on or off; should that have started another clip, it is left
    // playing.
    if (done && playing_ == c) playing_ = nullptr;
}

VELTRANE_REGISTER(ClipPlayer)

} // namespace veltrane
