/*
 * Stores voices in reusable slots and names each by slot + 1 and a generation, so calls with the
 * id of a released voice find nothing and do nothing. One mutex guards all state: the public
 * methods take it, while find and step expect it held. Controls only change a voice's fields;
 * playback moves in step, driven by advance without a device or by mix with one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace veltrane {

VoiceId AudioMixer::create_voice() {
    std::lock_guard lock(mutex_);
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        voices_.emplace_back();
        slot = uint32_t(voices_.size() - 1);
    }
    Voice& v = voices_[slot];
    // The generation must survive the reset to defaults, or old ids would match again. Example:
    // voice {1, 1} is released, its slot moves to generation 2, and the next create_voice returns
    // {1, 2}.
    uint32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.in_use = true;
    return {slot + 1, generation};
}

void AudioMixer::release(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->in_use = false;
        v->playing = false;
        ++v->generation;
        free_.push_back(id.index - 1);
    }
}

// The pointer leads into voices_, which create_voice may reallocate, so it must not be kept after
// the lock is released.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (!id || id.index > voices_.size()) return nullptr;
    Voice& v = voices_[id.index - 1];
    return v.in_use && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

void AudioMixer::set_clip(VoiceId id, const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    // Setting the same clip again changes nothing, so callers can repeat it each frame without
    // restarting the sound. A different clip stops the voice until the next play.
    if (Voice* v = find(id); v && v->clip != clip) {
        v->clip = clip;
        v->position = 0;
        v->playing = false;
    }
}

void AudioMixer::set_params(VoiceId id, float volume, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        // std::clamp lets NaN through, and a NaN pitch would spoil the position for good, so
        // non-finite values are replaced first.
        v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        v->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
        v->loop = loop;
    }
}

void AudioMixer::play(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Empty clips never start, because mix computes n - 1 and step divides by the length.
    if (Voice* v = find(id); v && v->clip && v->clip->frames() > 0) {
        v->playing = true;
        v->paused = false;
        v->position = 0;
    }
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->playing = false;
        v->paused = false;
        v->position = 0;
    }
}

void AudioMixer::pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id); v && v->playing) v->paused = true;
}

void AudioMixer::unpause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = false;
}

void AudioMixer::set_position(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id); v && v->clip) {
        double frames = std::isfinite(seconds) ? seconds * AudioClip::sample_rate : 0;
        // The end itself is allowed: the next step then finishes a one-shot or wraps a loop.
        v->position = std::clamp(frames, 0.0, double(v->clip->frames()));
    }
}

VoiceState AudioMixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return {};
    return {v->playing, v->paused, v->position / AudioClip::sample_rate};
}

void AudioMixer::set_listener(float volume, bool paused) {
    std::lock_guard lock(mutex_);
    listener_volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    listener_paused_ = paused;
}

bool AudioMixer::step(Voice& v, double frames) {
    const double length = double(v.clip->frames());
    v.position += frames;
    if (v.position < length) return true;
    if (v.loop) {
        // The overshoot is kept so the loop holds its tempo: in a 100-frame clip, 98 + 5 = 103
        // wraps to 3. fmod also copes with a step of several lengths.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.playing = false;
    v.position = 0;
    return false;
}

void AudioMixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (listener_paused_ || !(seconds > 0)) return;
    for (Voice& v : voices_)
        if (v.in_use && v.playing && !v.paused && v.clip)
            step(v, seconds * AudioClip::sample_rate * v.pitch);
}

void AudioMixer::mix(float* out, int frames, int channels, int device_rate) {
    // Silence is written before the early return, so a paused listener yields zeros and not
    // whatever the buffer held.
    std::fill(out, out + size_t(frames) * size_t(channels), 0.0f);
    std::lock_guard lock(mutex_);
    if (listener_paused_ || device_rate <= 0) return;
    const double rate_ratio = double(AudioClip::sample_rate) / device_rate;
    for (Voice& v : voices_) {
        if (!v.in_use || !v.playing || v.paused || !v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const size_t n = s.size();
        // Clip frames per output frame: at 48000 Hz and pitch 1 this is 44100 / 48000 = 0.91875.
        const double increment = rate_ratio * v.pitch;
        const float gain = v.volume * listener_volume_;
        for (int f = 0; f < frames; ++f) {
            // Linear interpolation between neighbouring samples; a loop wraps to its start.
            size_t i = size_t(v.position);
            double frac = v.position - double(i);
            float a = s[std::min(i, n - 1)];
            float b = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            float sample = float(a + (b - a) * frac) * gain;
            for (int c = 0; c < channels; ++c)
                out[size_t(f) * channels + c] += sample;
            if (!step(v, increment)) break;
        }
    }
    // Voices are summed, so loud ones together can leave [-1, 1]; clamping waits until the whole
    // sum is known.
    for (size_t k = 0; k < size_t(frames) * size_t(channels); ++k)
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

size_t AudioMixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return size_t(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.in_use; }));
}

} // namespace veltrane
