/*
 * Mirrors a component's fields onto one mixer voice. The voice is made by the first play or
 * set_time; until then the other calls leave the mixer alone. sync pushes the fields before play,
 * pause, unpause, seeking and is_playing, and on each update once a voice exists, so these act on
 * the current values.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unpause);
}

VELTRANE_REGISTER(AudioSource)

AudioSource::~AudioSource() {
    if (voice_ && Audio::available()) Audio::mixer().release(voice_);
}

VoiceId AudioSource::voice() const {
    if (!voice_) voice_ = Audio::mixer().create_voice();
    return voice_;
}

void AudioSource::sync() const {
    AudioMixer& m = Audio::mixer();
    VoiceId id = voice();
    // The name is looked up only when it changes. looked_up_ forces the first lookup even if clip
    // still equals the initial synced_clip_.
    if (synced_clip_ != clip || !looked_up_) {
        const AudioClip* c = ClipLibrary::find(clip);
        if (!c && !clip.empty() && !warned_) {
            Log::line("audio source: unknown clip \"" + clip + "\", the source stays silent");
            // One warning per source, not one per name.
            warned_ = true;
        }
        // Swapping the clip during playback stops the voice, so the new sound needs its own
        // play().
        m.set_clip(id, c);
        synced_clip_ = clip;
        looked_up_ = true;
    }
    m.set_params(id, volume, pitch, loop);
}

void AudioSource::play() {
    sync();
    Audio::mixer().play(voice());
}

void AudioSource::stop() {
    if (voice_) Audio::mixer().stop(voice_);
}

void AudioSource::pause() {
    if (!voice_) return;
    sync();
    Audio::mixer().pause(voice_);
}

void AudioSource::unpause() {
    if (!voice_) return;
    sync();
    Audio::mixer().unpause(voice_);
}

bool AudioSource::is_playing() const {
    if (!voice_) return false;
    sync();
    // Since sync ran first, a clip name changed a moment ago already reads as not playing.
    VoiceState s = Audio::mixer().state(voice_);
    return s.playing && !s.paused;
}

float AudioSource::time() const {
    return voice_ ? float(Audio::mixer().state(voice_).position) : 0.0f;
}

void AudioSource::set_time(float seconds) {
    sync();
    Audio::mixer().set_position(voice(), seconds);
}

float AudioSource::clip_length() const {
    const AudioClip* c = ClipLibrary::find(clip);
    return c ? float(c->length()) : 0.0f;
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::update() {
    // A source that has not been used yet gets no voice just by being updated.
    if (voice_) sync();
}

} // namespace veltrane
