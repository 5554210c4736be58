#pragma once
// The voices that are playing and how they sound together. The main thread starts, stops and
// tunes voices; a backend either mixes them into a device buffer (on its own thread) or, with
// no device, only moves their playback positions on. Every call is safe from either thread.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace veltrane {

struct VoiceId {
    uint32_t index = 0; // zero is "no voice"
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

struct VoiceState {
    bool playing = false; // started and not stopped or run out (true while paused by the listener)
    bool paused = false;  // paused by its own source
    double position = 0;  // seconds into the clip
};

class AudioMixer {
public:
    VoiceId create_voice();
    void release(VoiceId id);

    // What a voice plays and how; a null clip stays silent. Pitch is clamped to [0, 3].
    void set_clip(VoiceId id, const AudioClip* clip);
    void set_params(VoiceId id, float volume, float pitch, bool loop);
    void play(VoiceId id); // from the start
    void stop(VoiceId id); // back to the start
    void pause(VoiceId id);
    void unpause(VoiceId id);
    void set_position(VoiceId id, double seconds);
    VoiceState state(VoiceId id) const;

    // The listener: a volume over everything, and a pause that holds every voice where it is.
    void set_listener(float volume, bool paused);

    // With no device: moves every playing voice on by `seconds` of real time.
    void advance(double seconds);
    // Mixes every playing voice into `out` (interleaved, `channels` per frame, overwritten) at
    // `device_rate`, moving the voices on by as much.
    void mix(float* out, int frames, int channels, int device_rate);

    size_t voice_count() const;

private:
    struct Voice {
        uint32_t generation = 1;
        bool in_use = false;
        const AudioClip* clip = nullptr;
        float volume = 1, pitch = 1;
        bool loop = false, playing = false, paused = false;
        double position = 0; // in clip frames
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static bool step(Voice& v, double frames); // false once a one-shot has run out

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> free_;
    float listener_volume_ = 1;
    bool listener_paused_ = false;
};

} // namespace veltrane
