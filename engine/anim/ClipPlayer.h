#pragma once
// The simple clip player: plays one named clip at a time on its object (and children named by
// the clip's tracks), by game time. The clips are its own `clips` (inline or by file name)
// and, for any other name, content/clips/<name>.json.
//
// Playing a clip poses the objects at its start at once; a "Once" clip stops on its last pose
// (a negative speed plays it from the end back to the start). Switched off, the player
// freezes where it is and goes on when switched on.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class ClipPlayer : public Behaviour {
    VELTRANE_COMPONENT(ClipPlayer, Behaviour)
public:
    std::vector<AnimationClip> clips;
    std::string clip; // played at start when `play_automatically`
    bool play_automatically = false;
    float speed = 1; // of play(name) without a speed

    static void describe(TypeBuilder<ClipPlayer>& t);

    ClipPlayer();
    ~ClipPlayer() override;

    // False (and nothing changes) for a clip it cannot find.
    bool play(std::string_view clip_name);
    bool play(std::string_view clip_name, float at_speed);
    // Stops on the current pose.
    void stop();
    bool is_playing() const { return playing_ != nullptr; }
    bool is_playing(std::string_view clip_name) const {
        return playing_ && playing_->name == clip_name;
    }
    // The clip playing or last played, and its time in seconds.
    const std::string& current_clip() const;
    float clip_time() const;

    void advance(float dt);

    void start() override;

private:
    void play_op(const std::string& clip_name) { play(clip_name); }
    void stop_op() { stop(); }
    std::shared_ptr<const AnimationClip> find(std::string_view clip_name) const;
    void pose(float t);

    std::shared_ptr<const AnimationClip> playing_;
    std::shared_ptr<const AnimationClip> last_;
    std::vector<Ref<SceneObject>> targets_; // per track of the clip playing
    double elapsed_ = 0;                    // seconds of playing, counted forward
    float play_speed_ = 1;
};

} // namespace veltrane
