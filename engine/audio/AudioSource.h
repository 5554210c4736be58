#pragma once
// Plays one clip of the library. Field changes take effect within the frame (at the latest
// after the source's update); `play_on_awake` plays each time the source becomes enabled, and
// disabling it stops it. Playback runs on real time (not game time) and holds while the listener is
// paused.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

#include <string>

namespace veltrane {

class AudioSource : public Behaviour {
    VELTRANE_COMPONENT(AudioSource, Behaviour)
public:
    std::string clip; // a name of the clip library; an unknown name stays silent
    float volume = 1; // 0..1
    float pitch = 1;  // playback speed, 0..3
    bool loop = false;
    bool play_on_awake = false;

    static void describe(TypeBuilder<AudioSource>& t);

    AudioSource() = default;
    ~AudioSource() override;

    void play();
    void stop();
    void pause();
    void unpause();
    // Started and neither stopped, paused nor run out (a listener pause does not change it).
    bool is_playing() const;
    // Seconds into the clip.
    float time() const;
    void set_time(float seconds);
    // The clip's length in seconds, 0 when the name is unknown.
    float clip_length() const;

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    VoiceId voice() const;
    void sync() const;

    mutable VoiceId voice_;
    mutable std::string synced_clip_;
    mutable bool warned_ = false;
    mutable bool looked_up_ = false; // the clip was looked up at least once
};

} // namespace veltrane
